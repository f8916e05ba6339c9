#pragma once

#include "ui/wizard/QtControls.h"
#include "uilogic/wizard/FieldMapView.h"

#include <memory>

class QTableWidget;
class QStyledItemDelegate;

namespace tabvane {

// A table widget of five columns as the column-mapping grid: a check box
// column, the source column (read-only), the destination field edited in a
// drop-down of the field list, the format edited in an editable drop-down
// of the format names, and the NULLIF text. The widget (and its captions)
// belong to the page.
class QtFieldMapGrid : public QtControl, public TFieldMapGrid {
public:
    explicit QtFieldMapGrid(QTableWidget& table);
    ~QtFieldMapGrid() override;

    int RowCount() const override;
    void SetRowCount(int count) override;
    bool Include(int row) const override;
    void SetInclude(int row, bool include) override;
    std::string Text(int row, int column) const override;
    void SetText(int row, int column, const std::string& text) override;
    std::vector<std::string> DestList() const override { return destList_; }
    void SetDestList(const std::vector<std::string>& fields) override;
    int DestIndex(int row) const override;
    void SetDestIndex(int row, int index) override;
    void SetFormatList(const std::vector<std::string>& formats) override;
    int ColumnWidth(int column) const override;
    void SetColumnWidth(int column, int width) override;
    bool ColumnVisible(int column) const override;
    void SetColumnVisible(int column, bool visible) override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void OnDestChosen(std::function<void(int row)> handler) override { destChosen_ = std::move(handler); }

    // The user's choice in a row's field list (the destination delegate).
    void DestChosenByUser(int row, int index);
    const std::vector<std::string>& Formats() const { return formats_; }

private:
    void ShowDest(int row);

    QTableWidget& table_;
    std::vector<std::string> destList_;
    std::vector<std::string> formats_;
    std::function<void(int row)> destChosen_;
    std::unique_ptr<QStyledItemDelegate> destDelegate_;
    std::unique_ptr<QStyledItemDelegate> formatDelegate_;
};

}  // namespace tabvane
