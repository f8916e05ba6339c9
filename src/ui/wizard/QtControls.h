#pragma once

#include "uilogic/wizard/Controls.h"

#include <QObject>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QTableWidget;
class QsciScintilla;

namespace tabvane {

// The window toolkit's widgets as the wizard's controls (Controls.h). An
// adapter borrows its widget (its page owns it and outlives the adapter);
// the handlers it connects end with the adapter.
// User-only signals are used, so that filling a control from a model never
// looks like the user's input. A control has one handler of the user's
// action at a time (a later one replaces it); it runs guarded.
class QtControl : public virtual TControl {
public:
    explicit QtControl(QWidget& widget) : widget_(widget) {}
    void SetVisible(bool visible) override;
    bool Visible() const override;
    void SetEnabled(bool enabled) override;
    bool Enabled() const override;
    void Focus() override;

protected:
    QWidget& Widget() const { return widget_; }
    // The context of this adapter's connections: they end with it.
    QObject& Receiver() { return receiver_; }
    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    // Runs the handler of the user's action, if any.
    void RunHandler();

private:
    QWidget& widget_;
    QObject receiver_;
    std::function<void()> handler_;
};

class QtLabel : public QtControl, public TLabelControl {
public:
    explicit QtLabel(QLabel& label);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    std::string Hint() const override;
    void SetHint(const std::string& hint) override;

private:
    QLabel& label_;
};

class QtButton : public QtControl, public TButtonControl {
public:
    explicit QtButton(QAbstractButton& button);
    void OnClick(std::function<void()> handler) override;

private:
    QAbstractButton& button_;
};

class QtCheck : public QtControl, public TCheckControl {
public:
    explicit QtCheck(QAbstractButton& box);
    bool Checked() const override;
    void SetChecked(bool checked) override;
    void OnClick(std::function<void()> handler) override;

private:
    QAbstractButton& box_;
};

// A combo box: the user's choice of an entry (activated) and, for an
// editable box, the user's typing are its user changes.
class QtChoice : public QtControl, public TChoiceControl {
public:
    explicit QtChoice(QComboBox& box);
    void SetItems(const std::vector<std::string>& items) override;
    std::vector<std::string> Items() const override;
    int Index() const override;
    void SetIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void OnUserChange(std::function<void()> handler) override;

private:
    QComboBox& box_;
};

class QtLineText : public QtControl, public TTextControl {
public:
    explicit QtLineText(QLineEdit& edit);
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    QLineEdit& edit_;
};

// A text in the SQL editor; its line ends read as "\r\n", as the session
// keeps them.
class QtSqlText : public QtControl, public TTextControl {
public:
    explicit QtSqlText(QsciScintilla& editor);
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    QsciScintilla& editor_;
};

// A read-only text of several lines.
class QtMemoText : public QtControl, public TTextControl {
public:
    explicit QtMemoText(QPlainTextEdit& memo);
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    QPlainTextEdit& memo_;
};

class QtNumber : public QtControl, public TNumberControl {
public:
    explicit QtNumber(QSpinBox& box);
    int Value() const override;
    void SetValue(int value) override;

private:
    QSpinBox& box_;
};

class QtLines : public QtControl, public TLinesControl {
public:
    explicit QtLines(QPlainTextEdit& memo);
    void Clear() override;
    void AddLine(const std::string& line) override;
    std::vector<std::string> Lines() const override;

private:
    QPlainTextEdit& memo_;
};

class QtProgressBar : public QtControl, public TProgressBarControl {
public:
    explicit QtProgressBar(QProgressBar& bar);
    int Maximum() const override;
    void SetMaximum(int maximum) override;
    int Position() const override;
    void SetPosition(int position) override;

private:
    QProgressBar& bar_;
};

// A table widget as a grid whose row 0 is the horizontal header and whose
// column 0 is the vertical header.
class QtGrid : public QtControl, public TGridControl {
public:
    explicit QtGrid(QTableWidget& table);
    int ColumnCount() const override;
    void SetColumnCount(int count) override;
    int RowCount() const override;
    void SetRowCount(int count) override;
    std::string Cell(int row, int column) const override;
    void SetCell(int row, int column, const std::string& text) override;
    TCellLook CellLook(int row, int column) const override;
    void SetCellLook(int row, int column, TCellLook look) override;
    int ColumnWidth(int column) const override;
    void SetColumnWidth(int column, int width) override;
    int FontSize() const override;

private:
    QTableWidget& table_;
};

}  // namespace tabvane
