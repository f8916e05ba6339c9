#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <string>
#include <vector>

namespace tabvane {

class TSourceItemsOptions;
class UIServices;

// The table list of a source-set page: one row per table (column 0 the
// tick "Include", column 1 the name "Table"), with "Select All" and
// "Select None", which tick or untick every row without a change notice.
// The controls are borrowed.
class TSourceItemsView : public TDataConvertView {
public:
    static constexpr int kIncludeColumn = 0;
    static constexpr int kTableColumn = 1;

    TSourceItemsView(TItemGridControl& grid, TButtonControl& selectAll, TButtonControl& selectNone,
                     UIServices& services);

    // The grid emptied, then one ticked row per name.
    void ListTables(const std::vector<std::string>& names);
    // Ticks exactly the rows whose name is among the names; the rows stay.
    void TickOnly(const std::vector<std::string>& names);
    // The names of the ticked rows, in grid order.
    std::vector<std::string> TickedNames() const;
    void SelectAll() { TickEvery(true); }
    void SelectNone() { TickEvery(false); }
    // "Please select items." when no row is ticked.
    bool Validate() override;

private:
    void TickEvery(bool ticked);

    TItemGridControl& grid_;
    UIServices& services_;
};

// Copies the chosen tables of a source set (TSourceItemsOptions) into the
// table list and back.
class TSourceItemsController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TSourceItemsController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TSourceItemsView& ItemsView() const;
    TSourceItemsOptions& ItemsModel() const;
};

}  // namespace tabvane
