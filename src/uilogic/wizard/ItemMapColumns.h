#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TFieldsMapper;
class TNItemDestSetOptions;
class TNItemSourceSetOptions;
class TNToNItemMapOptions;
class TTableItemMapDestColumnOptions;

// The item grid of the item-mapping page as the column controllers see
// it: per row the tick "Include", the "Source Item", the "Destination
// Item" (an entry of the destination list) and the "Fields" cell. The
// grid is borrowed.
class TItemMapGridView : public TDataConvertView {
public:
    explicit TItemMapGridView(TItemGridControl& grid) : grid_(grid) {}

    int RowCount() const { return grid_.RowCount(); }
    // The grid emptied, then one ticked row per source item.
    void ListSourceItems(const std::vector<std::string>& names);
    bool Include(int row) const;
    void SetInclude(int row, bool include);
    std::string SourceItem(int row) const;
    std::string DestItem(int row) const;
    void SetDestItem(int row, const std::string& name);
    std::vector<std::string> DestList() const;
    void SetDestList(const std::vector<std::string>& names);
    // Gives the grid the focus with the row selected.
    void FocusRow(int row);
    TItemGridControl& Grid() const { return grid_; }

private:
    TItemGridControl& grid_;
};

// The base of the three column controllers of the item map of Tables To
// Tables: a view on the package's grid, the map as the model, and the
// session's two sets through the map.
class TItemMapColumnController : public TDataConvertController {
public:
    void CreateView() override;
    TItemMapGridView& GridView() const;

protected:
    TNToNItemMapOptions& Map() const;
    TNItemSourceSetOptions& SourceSet() const;
    TNItemDestSetOptions& DestSet() const;
    TTableItemMapDestColumnOptions& DestColumns() const;
    // Shows the message, then gives the grid the focus on the row.
    bool Refuse(const std::string& message, int row) const;
};

// "Source Item": the rows of the chosen source tables; its "..." shows
// the table's rows.
class TTableItemMapSourceColumnController : public TItemMapColumnController {
public:
    static constexpr const char* kClassName = wizard_parts::kTableItemMapSourceColumnController;
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    // The grid emptied, then one ticked row per chosen source table.
    void SourceChanged();
    // Without rows, one ticked row per item of the map; otherwise the rows
    // of the map's items ticked, the others not.
    void ModelToView() override;
    // The map's items: one selected item per ticked row (source only).
    void ViewToModel() override;
    // "please select items" when no row is ticked.
    bool ValidateModel() override;

private:
    void ShowSourceData(int row);
};

// "Destination Item": the tables of the destination schema and "To Be
// Created"; each row proposes the table named like its source table.
class TTableItemMapDestColumnController : public TItemMapColumnController {
public:
    static constexpr const char* kClassName = wizard_parts::kTableItemMapDestColumnController;
    std::string ClassName() const override { return kClassName; }

    // The list of the schema's tables when the view is made.
    void CreateView() override;
    // The list: the schema's tables, then "To Be Created".
    void DestChanged();
    // Every row ticked, with the table of the list named like its source
    // table (without path and extension; failing that, as the table
    // creator would name it), or "To Be Created".
    void MatchRows();
    // The rows from the map's items.
    void ModelToView() override;
    // The map's items: one per row, in grid order.
    void ViewToModel() override;
    // "please config dest table #<row>" for a ticked row without one.
    bool ValidateModel() override;
    // The names of the tables a run created in the rows that had "To Be
    // Created".
    void ShowResults();

private:
    std::string ConvertTableName(const std::string& name) const;
};

// "Fields": the field map of each row with an existing destination table,
// kept in the map's FieldsMaps and edited in "Map Fields".
class TTableItemMapFiledsConfigColumnController : public TItemMapColumnController {
public:
    static constexpr const char* kClassName = wizard_parts::kTableItemMapFiledsConfigColumnController;
    TTableItemMapFiledsConfigColumnController();
    ~TTableItemMapFiledsConfigColumnController() override;
    std::string ClassName() const override { return kClassName; }

    // The view, and the "Map Fields" mapper on the sets' current options.
    void CreateView() override;
    // Every row with an existing destination table gets a fresh automatic
    // field map (a map edited before is replaced).
    void Refresh();
    // The rows with an existing destination table and no map get one.
    void ModelToView() override;
    // Every ticked row with an existing destination table has a map whose
    // ticked entries name their source column and field.
    bool ValidateModel() override;
    // A click in a "Fields" cell: the row's map edited in "Map Fields".
    void EditFields(int row);

    TFieldsMapper& Mapper() const;

private:
    // Points the sets at the row's source and destination tables.
    void ConfigureRow(int row);
    void RefreshRow(int row);
    bool CheckRow(int row);

    std::unique_ptr<TFieldsMapper> mapper_;
};

// Whether the name is a destination table (neither empty nor "To Be
// Created").
bool IsExistingDestItem(const std::string& name);

}  // namespace tabvane
