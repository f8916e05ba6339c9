#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <string>

namespace tabvane::test {

// What a control shows, as one text: a box's text, a combo box's current
// text, "checked" / "unchecked" for check boxes and radio buttons, a
// label's or button's caption.
inline std::string Shown(const QWidget& control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return box->text().toStdString();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->currentText().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        if (button->isCheckable()) return button->isChecked() ? "checked" : "unchecked";
        return button->text().toStdString();
    }
    return "?";
}

}  // namespace tabvane::test
