#pragma once

#include "uilogic/wizard/Controls.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tabvane {

// A colour as 0xRRGGBB.
using TColour = std::uint32_t;

// The grid of the items of a several-item session, without the window
// toolkit: one row per item (rows counted from 0, no caption row), cells
// of text or of a tick. A list column shows one entry of its own list of
// names; its cell's text is that entry. Cells can be given a text colour.
class TItemGridControl : public virtual TControl {
public:
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int count) = 0;
    virtual std::string Cell(int row, int column) const = 0;
    virtual void SetCell(int row, int column, const std::string& text) = 0;
    virtual void SetCellColour(int row, int column, TColour colour) = 0;
    virtual bool Checked(int row, int column) const = 0;
    virtual void SetChecked(int row, int column, bool checked) = 0;
    // Whether the column shows entries of a list.
    virtual bool IsListColumn(int column) const = 0;
    virtual std::vector<std::string> ListItems(int column) const = 0;
    virtual void SetListItems(int column, const std::vector<std::string>& items) = 0;
    // Selects the row (and shows it).
    virtual void SelectRow(int row) = 0;
    // The user's click in a cell / on the button of a cell that has one.
    using CellHandler = std::function<void(int row, int column)>;
    virtual void OnCellClick(CellHandler handler) = 0;
    virtual void OnCellButton(CellHandler handler) = 0;

    // Replaces the rows by one row per name, the name in nameColumn and
    // the tick in tickColumn set.
    void ListTickedNames(int tickColumn, int nameColumn, const std::vector<std::string>& names) {
        SetRowCount(0);
        SetRowCount(static_cast<int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            SetChecked(static_cast<int>(i), tickColumn, true);
            SetCell(static_cast<int>(i), nameColumn, names[i]);
        }
    }
};

}  // namespace tabvane
