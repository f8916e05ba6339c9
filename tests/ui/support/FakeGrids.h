/*
 * Widget-free fakes of the three grid kinds, each built on FakeControl for visibility and focus.
 * FakeGrid keeps cells and looks sparsely in maps keyed by (row, column), so an unset cell reads
 * as empty text with the Text look. The field-map and item grids keep a vector of rows whose size
 * SetRowCount sets, and reaching a row outside it throws std::out_of_range from vector::at. Their
 * User* methods set state where needed and then call the registered handler.
 */
#pragma once

#include "ui/support/FakeControls.h"
#include "uilogic/wizard/FieldMapView.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tabvane::test {

// A grid of texts without a widget: cells kept by row and column.
class FakeGrid : public TGridControl, public FakeControl {
public:
    int ColumnCount() const override { return columns_; }
    void SetColumnCount(int count) override { columns_ = count; }
    int RowCount() const override { return rows_; }
    // The counts are stored only: cells set outside them stay in the maps, and shrinking a count
    // removes nothing.
    void SetRowCount(int count) override { rows_ = count; }
    std::string Cell(int row, int column) const override {
        const auto cell = cells_.find({row, column});
        return cell == cells_.end() ? std::string() : cell->second;
    }
    void SetCell(int row, int column, const std::string& text) override {
        cells_[{row, column}] = text;
        // Setting a text resets that cell's look to Text, so a look must be set after the text to
        // survive.
        looks_[{row, column}] = TCellLook::Text;
    }
    TCellLook CellLook(int row, int column) const override {
        const auto look = looks_.find({row, column});
        return look == looks_.end() ? TCellLook::Text : look->second;
    }
    void SetCellLook(int row, int column, TCellLook look) override { looks_[{row, column}] = look; }
    // A column whose width was never set reads as 64, and the font size is fixed at 8.
    int ColumnWidth(int column) const override { return widths_.count(column) ? widths_.at(column) : 64; }
    void SetColumnWidth(int column, int width) override { widths_[column] = width; }
    int FontSize() const override { return 8; }

    // The texts of a column from row 1 on (row 0 holds the captions).
    std::vector<std::string> ColumnTexts(int column) const {
        std::vector<std::string> texts;
        // With RowCount 3 this returns the texts of rows 1 and 2; with RowCount 0 or 1 it returns
        // an empty vector.
        for (int row = 1; row < rows_; ++row) texts.push_back(Cell(row, column));
        return texts;
    }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::map<std::pair<int, int>, std::string> cells_;
    std::map<std::pair<int, int>, TCellLook> looks_;
    std::map<int, int> widths_;
};

// The column-mapping grid without a widget: rows of a tick, three texts and
// a position in the destination list. UserChooseDest plays the user's
// choice of a row's field.
class FakeFieldMapGrid : public TFieldMapGrid, public FakeControl {
public:
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    // resize keeps existing rows and adds default ones: not included, no texts, destination index
    // -1.
    void SetRowCount(int count) override { rows_.resize(static_cast<std::size_t>(count)); }
    bool Include(int row) const override { return At(row).include; }
    void SetInclude(int row, bool include) override { At(row).include = include; }
    std::string Text(int row, int column) const override {
        const auto text = At(row).texts.find(column);
        return text == At(row).texts.end() ? std::string() : text->second;
    }
    void SetText(int row, int column, const std::string& text) override { At(row).texts[column] = text; }
    std::vector<std::string> DestList() const override { return destList_; }
    void SetDestList(const std::vector<std::string>& fields) override { destList_ = fields; }
    int DestIndex(int row) const override { return At(row).destIndex; }
    void SetDestIndex(int row, int index) override { At(row).destIndex = index; }
    void SetFormatList(const std::vector<std::string>& formats) override { formatList = formats; }
    // A column whose width was never set reads as 100.
    int ColumnWidth(int column) const override { return widths_.count(column) ? widths_.at(column) : 100; }
    void SetColumnWidth(int column, int width) override { widths_[column] = width; }
    // A column is visible unless it was explicitly hidden; a column never set counts as visible.
    bool ColumnVisible(int column) const override { return !hidden_.count(column) || !hidden_.at(column); }
    void SetColumnVisible(int column, bool visible) override { hidden_[column] = !visible; }
    int SelectedRow() const override { return selectedRow_; }
    void SelectRow(int row) override { selectedRow_ = row; }
    void OnDestChosen(std::function<void(int row)> handler) override { onDestChosen_ = std::move(handler); }

    // The user picks the entry of that name from the row's field list.
    void UserChooseDest(int row, const std::string& field) {
        // The index comes from PositionOf over the current destination list, so set that list
        // before simulating the choice; the handler is given the row.
        SetDestIndex(row, PositionOf(destList_, field));
        if (onDestChosen_) onDestChosen_(row);
    }

    // Public so a test can read the formats last passed to SetFormatList; nothing else here uses
    // them.
    std::vector<std::string> formatList;

private:
    struct Row {
        bool include = false;
        std::map<int, std::string> texts;
        int destIndex = -1;
    };
    // Every row accessor goes through here, so Include, Text, DestIndex and their setters all
    // throw std::out_of_range for a row outside 0..RowCount()-1.
    Row& At(int row) { return rows_.at(static_cast<std::size_t>(row)); }
    const Row& At(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

    std::vector<Row> rows_;
    std::vector<std::string> destList_;
    std::map<int, int> widths_;
    std::map<int, bool> hidden_;
    // -1 means no row selected until SelectRow is called; SelectRow does not check the row against
    // the count.
    int selectedRow_ = -1;
    std::function<void(int row)> onDestChosen_;
};

// The item grid without a widget: rows of cells that hold a text or a
// tick; every column may have a list. UserClickCell / UserClickButton play
// the user.
class FakeItemGrid : public TItemGridControl, public FakeControl {
public:
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    void SetRowCount(int count) override { rows_.resize(static_cast<std::size_t>(count)); }
    std::string Cell(int row, int column) const override {
        const auto cell = At(row).find(column);
        return cell == At(row).end() ? std::string() : cell->second.text;
    }
    // Setters use operator[] on the row's map and so create the cell with default state, while
    // readers use find, so an absent cell reads as empty text, colour 0 and unchecked.
    void SetCell(int row, int column, const std::string& text) override { At(row)[column].text = text; }
    void SetCellColour(int row, int column, TColour colour) override { At(row)[column].colour = colour; }
    TColour CellColour(int row, int column) const {
        const auto cell = At(row).find(column);
        return cell == At(row).end() ? 0 : cell->second.colour;
    }
    bool Checked(int row, int column) const override {
        const auto cell = At(row).find(column);
        return cell != At(row).end() && cell->second.checked;
    }
    void SetChecked(int row, int column, bool checked) override { At(row)[column].checked = checked; }
    // A column counts as a list column once SetListItems was called for it, even with an empty
    // list.
    bool IsListColumn(int column) const override { return lists_.count(column) > 0; }
    std::vector<std::string> ListItems(int column) const override {
        return lists_.count(column) ? lists_.at(column) : std::vector<std::string>();
    }
    void SetListItems(int column, const std::vector<std::string>& items) override { lists_[column] = items; }
    void SelectRow(int row) override { selectedRow = row; }
    void OnCellClick(CellHandler handler) override { onCellClick_ = std::move(handler); }
    void OnCellButton(CellHandler handler) override { onCellButton_ = std::move(handler); }

    void UserClickCell(int row, int column) const {
        // The row and column are passed to the handler as given, without checking them against the
        // grid.
        if (onCellClick_) onCellClick_(row, column);
    }
    void UserClickButton(int row, int column) const {
        if (onCellButton_) onCellButton_(row, column);
    }

    // Public so a test can read the row last passed to SelectRow; -1 until then.
    int selectedRow = -1;

private:
    struct CellState {
        std::string text;
        bool checked = false;
        TColour colour = 0;
    };
    using Row = std::map<int, CellState>;
    Row& At(int row) { return rows_.at(static_cast<std::size_t>(row)); }
    const Row& At(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

    std::vector<Row> rows_;
    std::map<int, std::vector<std::string>> lists_;
    CellHandler onCellClick_;
    CellHandler onCellButton_;
};

}  // namespace tabvane::test
