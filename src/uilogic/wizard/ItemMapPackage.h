#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/ItemGridControl.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>

namespace tabvane {

// "grdTables", "btnSelectAll", "btnSelectNone": the item grid of the
// item-mapping page. Its columns: 0 "Include" (tick), 1 "Source Item"
// (with a "..." button), 2 "Destination Item" (list), 3 "Fields", 4
// "Result", 5 "Rows".
class TItemMapUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kItemMapUIPackage;
    static constexpr int kIncludeColumn = 0;
    static constexpr int kSourceColumn = 1;
    static constexpr int kDestColumn = 2;
    static constexpr int kFieldsColumn = 3;

    TItemMapUIPackage();
    ~TItemMapUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;

    TItemGridControl& Grid() const;
    TButtonControl& SelectAll() const { return *selectAll_; }
    TButtonControl& SelectNone() const { return *selectNone_; }

private:
    std::unique_ptr<TItemGridControl> grid_;
    std::unique_ptr<TButtonControl> selectAll_;
    std::unique_ptr<TButtonControl> selectNone_;
};

}  // namespace tabvane
