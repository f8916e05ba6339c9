#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>

namespace tabvane {

class TFieldMapGrid;
class TTableFieldMapView;

// "cbMapColumns" (optional), "grdFields", "btnSelectAll", "btnSelectNone":
// the column-mapping grid of a destination page (or of the "Map Fields"
// dialog).
class TFieldMapUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kFieldMapUIPackage;
    TFieldMapUIPackage();
    ~TFieldMapUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    // The grid's view for a table destination; the NULLIF column hidden
    // without NULLIF support.
    std::unique_ptr<TTableFieldMapView> NewTableView(bool supportsNullIf);

private:
    std::unique_ptr<TCheckControl> mapColumns_;
    std::unique_ptr<TFieldMapGrid> grid_;
    std::unique_ptr<TButtonControl> selectAll_;
    std::unique_ptr<TButtonControl> selectNone_;
};

}  // namespace tabvane
