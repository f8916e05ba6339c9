#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tabvane {

// The controls of a wizard page as its views use them, without the window
// toolkit: the views and controllers of the wizard speak only to these,
// and the window layer adapts its widgets to them (QtControls.h). A
// handler given to OnClick / OnUserChange runs for the user's actions
// only, never for a change made through these operations.
class TControl {
public:
    virtual ~TControl() = default;
    virtual void SetVisible(bool visible) = 0;
    // Whether the control is set to show (also while its page is hidden).
    virtual bool Visible() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void Focus() = 0;
};

class TLabelControl : public virtual TControl {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Hint() const = 0;
    virtual void SetHint(const std::string& hint) = 0;
};

class TButtonControl : public virtual TControl {
public:
    virtual void OnClick(std::function<void()> handler) = 0;
};

class TCheckControl : public virtual TControl {
public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual void OnClick(std::function<void()> handler) = 0;
};

// A drop-down list; an editable one also takes typed text.
class TChoiceControl : public virtual TControl {
public:
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual std::vector<std::string> Items() const = 0;
    // The chosen entry; -1 for none.
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    // The text shown: the chosen entry, or what was typed.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void OnUserChange(std::function<void()> handler) = 0;
};

// A one-line or multi-line text.
class TTextControl : public virtual TControl {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A whole number within the control's range.
class TNumberControl : public virtual TControl {
public:
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;
};

// Lines of output, added one by one.
class TLinesControl : public virtual TControl {
public:
    virtual void Clear() = 0;
    virtual void AddLine(const std::string& line) = 0;
    virtual std::vector<std::string> Lines() const = 0;
};

class TProgressBarControl : public virtual TControl {
public:
    virtual int Maximum() const = 0;
    virtual void SetMaximum(int maximum) = 0;
    virtual int Position() const = 0;
    // Kept within 0 and the maximum.
    virtual void SetPosition(int position) = 0;
};

// How a grid cell shows: its text; a value that is NULL ("NULL", greyed);
// an error in place of values (red).
enum class TCellLook { Text, Null, Error };

// A grid of texts whose first row holds the column captions and whose
// first column the row captions (cell 0, 0 is unused). A column of width
// 0 is hidden. Setting a cell's text gives it the look Text.
class TGridControl : public virtual TControl {
public:
    virtual int ColumnCount() const = 0;
    virtual void SetColumnCount(int count) = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int count) = 0;
    virtual std::string Cell(int row, int column) const = 0;
    virtual void SetCell(int row, int column, const std::string& text) = 0;
    // The look of a data cell (row and column from 1).
    virtual TCellLook CellLook(int row, int column) const = 0;
    virtual void SetCellLook(int row, int column, TCellLook look) = 0;
    virtual int ColumnWidth(int column) const = 0;
    virtual void SetColumnWidth(int column, int width) = 0;
    // The size of the grid's font, the unit of fitting a column to a text.
    virtual int FontSize() const = 0;
};

// The position of the entry equal to text (letter case counts); -1 when
// none.
int PositionOf(const std::vector<std::string>& items, const std::string& text);

// Fits a grid column to a text: a column wider than 200 pixels is set to
// 200; a narrower one is widened to the font size times the text's
// length in characters when that is more.
void FitColumnToText(TGridControl& grid, int column, const std::string& text);

// A data cell showing a value: its text, or the NULL look when it has none.
void SetValueCell(TGridControl& grid, int row, int column, const std::string& text, bool null);

}  // namespace tabvane
