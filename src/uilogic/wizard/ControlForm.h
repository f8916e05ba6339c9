#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/FieldMapView.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <memory>

namespace tabvane {

// A page (or dialog) as a package sees it: its controls, each found by its
// object name and handed over as the control of its kind. A required
// control that is missing fails with "Can not find '<name>' in '<page>'";
// an optional one (required false) gives none. The controls borrow what
// they show from the page, which outlives the package that keeps them.
class TControlForm {
public:
    virtual ~TControlForm() = default;

    virtual std::unique_ptr<TLabelControl> Label(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TButtonControl> Button(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TCheckControl> Check(const char* name, bool required = true) = 0;
    // A drop-down list.
    virtual std::unique_ptr<TChoiceControl> Choice(const char* name, bool required = true) = 0;
    // A group of radio buttons, one choice each.
    virtual std::unique_ptr<TChoiceControl> RadioChoice(const char* name, bool required = true) = 0;
    // A one-line text.
    virtual std::unique_ptr<TTextControl> LineText(const char* name, bool required = true) = 0;
    // An SQL editor.
    virtual std::unique_ptr<TTextControl> SqlText(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TNumberControl> Number(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TLinesControl> Lines(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TProgressBarControl> ProgressBar(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TGridControl> Grid(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TItemGridControl> ItemGrid(const char* name, bool required = true) = 0;
    virtual std::unique_ptr<TFieldMapGrid> FieldMapGrid(const char* name, bool required = true) = 0;
    // A control that only shows or hides (a dividing line).
    virtual std::unique_ptr<TControl> Plain(const char* name, bool required = true) = 0;
};

}  // namespace tabvane
