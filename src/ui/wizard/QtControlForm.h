#pragma once

#include "uilogic/wizard/ControlForm.h"

class QWidget;

namespace tabvane {

class TUIPackage;

// A page's (or dialog's) widgets as the packages find them: each kind of
// control is one widget class among the page's descendants, wrapped in its
// adapter (QtControls.h, QtItemGrid.h, QtFieldMapGrid.h, QtRadioGroup.h).
class QtControlForm : public TControlForm {
public:
    explicit QtControlForm(QWidget& page) : page_(page) {}

    std::unique_ptr<TLabelControl> Label(const char* name, bool required = true) override;
    std::unique_ptr<TButtonControl> Button(const char* name, bool required = true) override;
    std::unique_ptr<TCheckControl> Check(const char* name, bool required = true) override;
    std::unique_ptr<TChoiceControl> Choice(const char* name, bool required = true) override;
    std::unique_ptr<TChoiceControl> RadioChoice(const char* name, bool required = true) override;
    std::unique_ptr<TTextControl> LineText(const char* name, bool required = true) override;
    std::unique_ptr<TTextControl> SqlText(const char* name, bool required = true) override;
    std::unique_ptr<TNumberControl> Number(const char* name, bool required = true) override;
    std::unique_ptr<TLinesControl> Lines(const char* name, bool required = true) override;
    std::unique_ptr<TProgressBarControl> ProgressBar(const char* name, bool required = true) override;
    std::unique_ptr<TGridControl> Grid(const char* name, bool required = true) override;
    std::unique_ptr<TItemGridControl> ItemGrid(const char* name, bool required = true) override;
    std::unique_ptr<TFieldMapGrid> FieldMapGrid(const char* name, bool required = true) override;
    std::unique_ptr<TControl> Plain(const char* name, bool required = true) override;

private:
    QWidget& page_;
};

// Binds the package to the controls of the page.
void BindToPage(TUIPackage& package, QWidget& page);

}  // namespace tabvane
