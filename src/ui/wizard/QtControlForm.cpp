/*
 * Hands a UI package the controls of its page. Each method finds a named widget of one class among
 * the page's descendants and wraps it in the matching adapter. The form holds only a reference to
 * the page, and BindToPage keeps the form alive just for the package's BindControls call. Packages
 * therefore keep the returned adapters rather than the form.
 */
#include "ui/wizard/QtControlForm.h"

#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/QtFieldMapGrid.h"
#include "ui/wizard/QtItemGrid.h"
#include "ui/wizard/QtRadioGroup.h"
#include "uilogic/wizard/UIPackage.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>

namespace tabvane {
namespace {

// The widget of that name and class wrapped in its adapter; none for a
// missing optional one.
template <typename Adapter, typename Widget>
std::unique_ptr<Adapter> Adapt(QWidget& page, const char* name, bool required) {
    Widget* widget = FindControl<Widget>(page, name, required);
    // A missing optional widget gives a null adapter, which callers must check before use;
    // FindControl decides what happens when a required widget is missing.
    return widget ? std::make_unique<Adapter>(*widget) : nullptr;
}

}  // namespace

std::unique_ptr<TLabelControl> QtControlForm::Label(const char* name, bool required) {
    return Adapt<QtLabel, QLabel>(page_, name, required);
}

std::unique_ptr<TButtonControl> QtControlForm::Button(const char* name, bool required) {
    return Adapt<QtButton, QAbstractButton>(page_, name, required);
}

std::unique_ptr<TCheckControl> QtControlForm::Check(const char* name, bool required) {
    return Adapt<QtCheck, QCheckBox>(page_, name, required);
}

std::unique_ptr<TChoiceControl> QtControlForm::Choice(const char* name, bool required) {
    return Adapt<QtChoice, QComboBox>(page_, name, required);
}

// The same choice interface, backed here by a group box instead of a combo box.
std::unique_ptr<TChoiceControl> QtControlForm::RadioChoice(const char* name, bool required) {
    return Adapt<QtRadioGroup, QGroupBox>(page_, name, required);
}

std::unique_ptr<TTextControl> QtControlForm::LineText(const char* name, bool required) {
    return Adapt<QtLineText, QLineEdit>(page_, name, required);
}

// SQL text comes from a QScintilla editor rather than a line edit, so it gets its own adapter with
// line-end translation.
std::unique_ptr<TTextControl> QtControlForm::SqlText(const char* name, bool required) {
    return Adapt<QtSqlText, QsciScintilla>(page_, name, required);
}

std::unique_ptr<TNumberControl> QtControlForm::Number(const char* name, bool required) {
    return Adapt<QtNumber, QSpinBox>(page_, name, required);
}

std::unique_ptr<TLinesControl> QtControlForm::Lines(const char* name, bool required) {
    return Adapt<QtLines, QPlainTextEdit>(page_, name, required);
}

std::unique_ptr<TProgressBarControl> QtControlForm::ProgressBar(const char* name, bool required) {
    return Adapt<QtProgressBar, QProgressBar>(page_, name, required);
}

// The plain grid, the item grid and the field map grid all wrap a table widget; the method the
// caller picks decides which adapter interprets it.
std::unique_ptr<TGridControl> QtControlForm::Grid(const char* name, bool required) {
    return Adapt<QtGrid, QTableWidget>(page_, name, required);
}

std::unique_ptr<TItemGridControl> QtControlForm::ItemGrid(const char* name, bool required) {
    return Adapt<QtItemGrid, QTableWidget>(page_, name, required);
}

std::unique_ptr<TFieldMapGrid> QtControlForm::FieldMapGrid(const char* name, bool required) {
    return Adapt<QtFieldMapGrid, QTableWidget>(page_, name, required);
}

// A frame gets only the base adapter: visibility, enabling and focus.
std::unique_ptr<TControl> QtControlForm::Plain(const char* name, bool required) {
    return Adapt<QtControl, QFrame>(page_, name, required);
}

void BindToPage(TUIPackage& package, QWidget& page) {
    QtControlForm form(page);
    package.BindControls(form);
}

}  // namespace tabvane
