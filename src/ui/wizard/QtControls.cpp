/*
 * Adapts toolkit widgets to the wizard's control interfaces. Every adapter borrows its widget
 * through QtControl, which holds the single user-action handler and a private receiver object that
 * scopes signal connections, so deleting the adapter drops them. Text crosses between the two
 * sides through Q and S, and line ends are translated where the session and the widget differ.
 * QtGrid shifts coordinates by one so that the headers sit at row 0 and column 0.
 */
#include "ui/wizard/QtControls.h"

#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "ui/BusyCursor.h"
#include "ui/CellLook.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace tabvane {
namespace {
// Where a grid item keeps its TCellLook.
constexpr int kCellLookRole = Qt::UserRole + 20;
}  // namespace

void QtControl::SetVisible(bool visible) { widget_.setVisible(visible); }

// isHidden reads the widget's own flag; isVisible would also be false while an ancestor, such as a
// page not yet shown, is hidden.
bool QtControl::Visible() const { return !widget_.isHidden(); }

void QtControl::SetEnabled(bool enabled) { widget_.setEnabled(enabled); }

bool QtControl::Enabled() const { return widget_.isEnabled(); }

void QtControl::Focus() { widget_.setFocus(Qt::OtherFocusReason); }

void QtControl::RunHandler() {
    // A copy: the handler may replace itself.
    const std::function<void()> handler = handler_;
    if (!handler) return;
    // Reading a sample or a table's structure takes a moment.
    const BusyCursor busy;
    RunGuarded(handler);
}

// ---- labels and buttons

QtLabel::QtLabel(QLabel& label) : QtControl(label), label_(label) {}

std::string QtLabel::Text() const { return S(label_.text()); }

void QtLabel::SetText(const std::string& text) { label_.setText(Q(text)); }

std::string QtLabel::Hint() const { return S(label_.toolTip()); }

void QtLabel::SetHint(const std::string& hint) { label_.setToolTip(Q(hint)); }

QtButton::QtButton(QAbstractButton& button) : QtControl(button), button_(button) {
    // clicked fires for presses but not for setChecked, and the receiver context disconnects it
    // when the adapter is destroyed.
    QObject::connect(&button_, &QAbstractButton::clicked, &Receiver(), [this] { RunHandler(); });
}

void QtButton::OnClick(std::function<void()> handler) { SetHandler(std::move(handler)); }

QtCheck::QtCheck(QAbstractButton& box) : QtControl(box), box_(box) {
    QObject::connect(&box_, &QAbstractButton::clicked, &Receiver(), [this] { RunHandler(); });
}

bool QtCheck::Checked() const { return box_.isChecked(); }

void QtCheck::SetChecked(bool checked) { box_.setChecked(checked); }

void QtCheck::OnClick(std::function<void()> handler) { SetHandler(std::move(handler)); }

// ---- drop-down lists

QtChoice::QtChoice(QComboBox& box) : QtControl(box), box_(box) {
    // activated fires only for the user's choice, unlike currentIndexChanged, which SetIndex and
    // SetItems would also trigger.
    QObject::connect(&box_, &QComboBox::activated, &Receiver(), [this] { RunHandler(); });
    if (QLineEdit* line = box_.lineEdit()) {
        // Unlike textChanged, textEdited ignores setEditText, so only typing runs the handler.
        QObject::connect(line, &QLineEdit::textEdited, &Receiver(), [this] { RunHandler(); });
    }
}

void QtChoice::SetItems(const std::vector<std::string>& items) {
    // Blocked signals keep clear and addItem from notifying listeners while the list is rebuilt.
    const QSignalBlocker quiet(box_);
    box_.clear();
    for (const std::string& item : items) box_.addItem(Q(item));
    // A refilled box starts with no entry chosen, and an editable one also starts with empty text.
    box_.setCurrentIndex(-1);
    if (box_.isEditable()) box_.setEditText({});
}

std::vector<std::string> QtChoice::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < box_.count(); ++i) items.push_back(S(box_.itemText(i)));
    return items;
}

int QtChoice::Index() const { return box_.currentIndex(); }

void QtChoice::SetIndex(int index) {
    box_.setCurrentIndex(index);
    // An editable box keeps its typed text when no entry is chosen.
    if (index < 0 && box_.isEditable()) box_.setEditText({});
}

std::string QtChoice::Text() const { return S(box_.currentText()); }

void QtChoice::SetText(const std::string& text) {
    const int index = box_.findText(Q(text), Qt::MatchExactly);
    // An exact match selects its entry, so "Sheet2" at index 1 selects 1. A non-editable box with
    // no match gets index -1 and shows nothing; an editable box shows the text as typed, with no
    // entry chosen.
    if (index >= 0 || !box_.isEditable()) {
        box_.setCurrentIndex(index);
    } else {
        box_.setCurrentIndex(-1);
        box_.setEditText(Q(text));
    }
}

void QtChoice::OnUserChange(std::function<void()> handler) { SetHandler(std::move(handler)); }

// ---- texts

QtLineText::QtLineText(QLineEdit& edit) : QtControl(edit), edit_(edit) {}

std::string QtLineText::Text() const { return S(edit_.text()); }

void QtLineText::SetText(const std::string& text) { edit_.setText(Q(text)); }

QtSqlText::QtSqlText(QsciScintilla& editor) : QtControl(editor), editor_(editor) {}

std::string QtSqlText::Text() const {
    // Every line end, whether CRLF, a lone CR or LF, becomes LF first, so the second pass makes
    // each one CRLF without doubling; "a\rb\r\nc" reads as "a\r\nb\r\nc".
    const std::string text = ReplaceAll(ReplaceAll(S(editor_.text()), "\r\n", "\n"), "\r", "\n");
    return ReplaceAll(text, "\n", "\r\n");
}

// The session's CRLF ends are stored as LF in the editor, and Text turns them back.
void QtSqlText::SetText(const std::string& text) { editor_.setText(Q(ReplaceAll(text, "\r\n", "\n"))); }

QtMemoText::QtMemoText(QPlainTextEdit& memo) : QtControl(memo), memo_(memo) {}

std::string QtMemoText::Text() const { return ReplaceAll(S(memo_.toPlainText()), "\n", "\r\n"); }

void QtMemoText::SetText(const std::string& text) { memo_.setPlainText(Q(ReplaceAll(text, "\r\n", "\n"))); }

QtNumber::QtNumber(QSpinBox& box) : QtControl(box), box_(box) {}

int QtNumber::Value() const { return box_.value(); }

void QtNumber::SetValue(int value) { box_.setValue(value); }

QtLines::QtLines(QPlainTextEdit& memo) : QtControl(memo), memo_(memo) {}

void QtLines::Clear() { memo_.clear(); }

void QtLines::AddLine(const std::string& line) { memo_.appendPlainText(Q(ReplaceAll(line, "\r\n", "\n"))); }

std::vector<std::string> QtLines::Lines() const {
    const std::string text = S(memo_.toPlainText());
    // An empty memo yields an empty list directly; otherwise the text is split at each LF, one
    // entry per line.
    return text.empty() ? std::vector<std::string>() : SplitText(text, "\n");
}

// ---- progress

QtProgressBar::QtProgressBar(QProgressBar& bar) : QtControl(bar), bar_(bar) {}

int QtProgressBar::Maximum() const { return bar_.maximum(); }

void QtProgressBar::SetMaximum(int maximum) {
    bar_.setMaximum(maximum);
    // A bar whose maximum is 0 shows a busy bar; keep it an empty one.
    if (maximum == 0) bar_.setRange(0, 1);
}

int QtProgressBar::Position() const { return bar_.value(); }

void QtProgressBar::SetPosition(int position) {
    // The position is clamped to the bar's range, so with a maximum of 10 a position of 12 shows
    // 10 and -3 shows the minimum.
    bar_.setValue(std::clamp(position, bar_.minimum(), bar_.maximum()));
    // repaint draws the bar at once instead of waiting for the event loop, which a long step may
    // keep busy.
    bar_.repaint();
}

// ---- grids

QtGrid::QtGrid(QTableWidget& table) : QtControl(table), table_(table) {}

// The extra column is the vertical header at column 0, so a table of 3 columns reports 4.
int QtGrid::ColumnCount() const { return table_.columnCount() + 1; }

// The inverse mapping: a count of 4 gives 3 table columns, and counts of 0 or 1 give none.
void QtGrid::SetColumnCount(int count) { table_.setColumnCount(std::max(0, count - 1)); }

int QtGrid::RowCount() const { return table_.rowCount() + 1; }

void QtGrid::SetRowCount(int count) { table_.setRowCount(std::max(0, count - 1)); }

std::string QtGrid::Cell(int row, int column) const {
    const QTableWidgetItem* item = nullptr;
    // Row 0 with column 0 is the corner, which has no item and reads as empty.
    if (row == 0 && column > 0) {
        item = table_.horizontalHeaderItem(column - 1);
    } else if (column == 0 && row > 0) {
        item = table_.verticalHeaderItem(row - 1);
    } else if (row > 0 && column > 0) {
        item = table_.item(row - 1, column - 1);
    }
    return item ? S(item->text()) : std::string();
}

void QtGrid::SetCell(int row, int column, const std::string& text) {
    if (row == 0 && column > 0) {
        table_.setHorizontalHeaderItem(column - 1, new QTableWidgetItem(Q(text)));
    } else if (column == 0 && row > 0) {
        table_.setVerticalHeaderItem(row - 1, new QTableWidgetItem(Q(text)));
    } else if (row > 0 && column > 0) {
        auto* item = new QTableWidgetItem(Q(text));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table_.setItem(row - 1, column - 1, item);
    }
}

TCellLook QtGrid::CellLook(int row, int column) const {
    const QTableWidgetItem* item = row > 0 && column > 0 ? table_.item(row - 1, column - 1) : nullptr;
    // A header, the corner or an empty cell has no item and reads as plain text.
    return item ? static_cast<TCellLook>(item->data(kCellLookRole).toInt()) : TCellLook::Text;
}

void QtGrid::SetCellLook(int row, int column, TCellLook look) {
    QTableWidgetItem* item = row > 0 && column > 0 ? table_.item(row - 1, column - 1) : nullptr;
    if (!item) return;
    item->setData(kCellLookRole, static_cast<int>(look));
    // Null cells get the null colour and font, and error cells get the error colour; any other
    // look clears both roles so the default style returns.
    item->setData(Qt::ForegroundRole, look == TCellLook::Null    ? QVariant(QBrush(NullCellColour()))
                                      : look == TCellLook::Error ? QVariant(QBrush(ErrorCellColour()))
                                                                 : QVariant());
    item->setData(Qt::FontRole, look == TCellLook::Null ? QVariant(NullCellFont()) : QVariant());
}

int QtGrid::ColumnWidth(int column) const {
    // Column 0 maps to the vertical header: its width is read here, but only a minimum width can
    // be set.
    if (column == 0) return table_.verticalHeader()->width();
    return table_.isColumnHidden(column - 1) ? 0 : table_.columnWidth(column - 1);
}

void QtGrid::SetColumnWidth(int column, int width) {
    if (column == 0) {
        table_.verticalHeader()->setMinimumWidth(width);
        return;
    }
    // A width of 0 hides the column instead of setting a zero width, and ColumnWidth reads a
    // hidden column back as 0.
    table_.setColumnHidden(column - 1, width == 0);
    if (width > 0) table_.setColumnWidth(column - 1, width);
}

int QtGrid::FontSize() const {
    const QFont font = table_.font();
    // pointSize is -1 when the font was set in pixels, so the pixel size is returned in that case.
    return font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
}

}  // namespace tabvane
