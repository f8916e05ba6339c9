#pragma once

#include <QWidget>

#include <string>

namespace tabvane {

// Error "Can not find '<name>' in '<form's object name>'".
[[noreturn]] void ThrowMissingControl(const QWidget& form, const char* name);

// The control of that object name and type among the form's descendants.
// A required control that is missing raises the error above; an optional
// one gives none.
template <typename Control>
Control* FindControl(QWidget& form, const char* name, bool required = true) {
    auto* control = form.findChild<Control*>(name);
    if (!control && required) ThrowMissingControl(form, name);
    return control;
}

}  // namespace tabvane
