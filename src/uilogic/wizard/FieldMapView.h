#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertView.h"

#include <functional>
#include <string>
#include <vector>

namespace tabvane {

class UIServices;

// The column-mapping grid: one row per source column, five columns in
// this order: a check box (the column is converted), the source column
// (read-only), the destination field (a drop-down list of the
// destination's fields, or none), the date format (an editable drop-down)
// and the NULLIF text.
class TFieldMapGrid : public virtual TControl {
public:
    enum Column { kInclude = 0, kSourceColumn = 1, kDestField = 2, kFormat = 3, kNullIf = 4 };

    virtual int RowCount() const = 0;
    // New rows are empty and not ticked.
    virtual void SetRowCount(int count) = 0;
    virtual bool Include(int row) const = 0;
    virtual void SetInclude(int row, bool include) = 0;
    // The text of the source column, format or NULLIF column.
    virtual std::string Text(int row, int column) const = 0;
    virtual void SetText(int row, int column, const std::string& text) = 0;
    // The destination field list and each row's position in it (-1: none).
    virtual std::vector<std::string> DestList() const = 0;
    virtual void SetDestList(const std::vector<std::string>& fields) = 0;
    virtual int DestIndex(int row) const = 0;
    virtual void SetDestIndex(int row, int index) = 0;
    // The drop-down entries of the format column.
    virtual void SetFormatList(const std::vector<std::string>& formats) = 0;
    virtual int ColumnWidth(int column) const = 0;
    virtual void SetColumnWidth(int column, int width) = 0;
    virtual bool ColumnVisible(int column) const = 0;
    virtual void SetColumnVisible(int column, bool visible) = 0;
    // The selected row; -1 when none is.
    virtual int SelectedRow() const = 0;
    virtual void SelectRow(int row) = 0;
    // The user chose an entry of a row's destination field list.
    virtual void OnDestChosen(std::function<void(int row)> handler) = 0;
};

// The view of the column-mapping grid and its "Select All" and "Select
// None" buttons (which tick or untick every row and are a change notice).
// Without the factory's NULLIF support the NULLIF column is hidden and its
// width given to the source and destination columns. Rows and columns are
// 0-based here; the messages count rows from 1.
class TFieldMapView : public TDataConvertView {
public:
    // mapColumns may be none (the pages of this product have no such box;
    // columns are then always mapped). Everything is borrowed.
    TFieldMapView(TFieldMapGrid& grid, TButtonControl& selectAll, TButtonControl& selectNone,
                  TCheckControl* mapColumns, bool supportsNullIf, UIServices& services);

    int RowCount() const { return grid_.RowCount(); }
    void SetRowCount(int count) { grid_.SetRowCount(count); }
    bool Include(int row) const { return grid_.Include(row); }
    void SetInclude(int row, bool include) { grid_.SetInclude(row, include); }
    std::string SourceColumn(int row) const { return grid_.Text(row, TFieldMapGrid::kSourceColumn); }
    void SetSourceColumn(int row, const std::string& name) { grid_.SetText(row, TFieldMapGrid::kSourceColumn, name); }
    std::string Format(int row) const { return grid_.Text(row, TFieldMapGrid::kFormat); }
    void SetFormat(int row, const std::string& format) { grid_.SetText(row, TFieldMapGrid::kFormat, format); }
    std::string NullIf(int row) const { return grid_.Text(row, TFieldMapGrid::kNullIf); }
    void SetNullIf(int row, const std::string& text) { grid_.SetText(row, TFieldMapGrid::kNullIf, text); }
    // True without a MapColumns box.
    bool MapColumns() const;
    void SetMapColumns(bool mapColumns);
    // An empty list hides the format column (its width going to the source
    // and destination columns); otherwise its entries, then
    // FormatListChanged.
    void SetFormatList(const std::vector<std::string>& formats);
    void SelectAll();
    void SelectNone();
    int SelectedRow() const { return grid_.SelectedRow(); }

    virtual void FormatListChanged() {}
    virtual std::string GetDestField(int row) const = 0;
    virtual void SetDestField(int row, const std::string& name) = 0;
    virtual bool GetFlag(int row) const { (void)row; return false; }
    virtual void SetFlag(int row, bool flag) { (void)row, (void)flag; }

    // "please select table fields." (no row ticked); "please config field
    // #<r>" (a ticked row without a field); "field #<b> should not same as
    // field #<a> please change it." (the first pair of ticked rows a < b
    // naming the same field). The grid takes the focus and the named row
    // is selected.
    bool Validate() override;

protected:
    TFieldMapGrid& Grid() const { return grid_; }

private:
    void ShowMappingControls();
    bool Refuse(const std::string& message, int row);
    void GiveHalfWidthAway(int column);

    TFieldMapGrid& grid_;
    TButtonControl& selectAll_;
    TButtonControl& selectNone_;
    TCheckControl* mapColumns_;
    UIServices& services_;
};

// The column-mapping view of a table destination: the destination field
// of a row is an entry of the table's field list (names compared without
// regard to letter case). The user's choice of an entry is reported.
class TTableFieldMapView : public TFieldMapView {
public:
    using TFieldMapView::TFieldMapView;

    void SetDestFieldList(const std::vector<std::string>& fields) { Grid().SetDestList(fields); }
    std::vector<std::string> DestFieldList() const { return Grid().DestList(); }
    // The list entry of the row; "" for none.
    std::string GetDestField(int row) const override;
    void SetDestField(int row, const std::string& name) override;
    void OnDestFieldChosen(std::function<void(int row, const std::string& field)> handler);
};

}  // namespace tabvane
