/*
 * Adapts a QGroupBox of radio buttons to a choice control. Buttons are looked up on every call as
 * the box's direct QRadioButton children, so an index follows their child order. Items are the
 * captions with '&' removed. SetItems deletes the buttons and builds new ones. OnUserChange
 * connects only the buttons that exist when it is called.
 */
#include "ui/wizard/QtRadioGroup.h"

#include "ui/QtText.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

std::string Caption(const QRadioButton& button) {
    QString text = button.text();
    // '&' marks a keyboard mnemonic in Qt button text, so "&Tab" reads as "Tab".
    text.remove('&');
    return S(text);
}

}  // namespace

QtRadioGroup::QtRadioGroup(QGroupBox& group) : QtControl(group), group_(group) {}

void QtRadioGroup::AddButtons(QGroupBox& group, const std::vector<std::string>& items) {
    auto* layout = qobject_cast<QVBoxLayout*>(group.layout());
    // The group box's existing vertical layout is reused; a new one is made only when the cast
    // finds none.
    if (!layout) layout = new QVBoxLayout(&group);
    for (const std::string& item : items) {
        auto* button = new QRadioButton(Q(item), &group);
        // An item "Comma" gives the object name "rbComma".
        button->setObjectName(Q("rb" + item));
        layout->addWidget(button);
    }
}

QList<QRadioButton*> QtRadioGroup::Buttons() const {
    return group_.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

void QtRadioGroup::SetItems(const std::vector<std::string>& items) {
    // Deleting a child removes it from the group box's children at once, so AddButtons starts from
    // an empty set.
    for (QRadioButton* button : Buttons()) delete button;
    AddButtons(group_, items);
}

std::vector<std::string> QtRadioGroup::Items() const {
    std::vector<std::string> items;
    for (const QRadioButton* button : Buttons()) items.push_back(Caption(*button));
    return items;
}

int QtRadioGroup::Index() const {
    const QList<QRadioButton*> buttons = Buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) return i;
    }
    // -1 when no button is checked.
    return -1;
}

void QtRadioGroup::SetIndex(int index) {
    const QList<QRadioButton*> buttons = Buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        // Unchecking one by one needs the group's exclusivity off.
        buttons[i]->setAutoExclusive(false);
        // An index outside the buttons, such as -1, leaves every button unchecked.
        buttons[i]->setChecked(i == index);
        buttons[i]->setAutoExclusive(true);
    }
}

std::string QtRadioGroup::Text() const {
    const int index = Index();
    return index < 0 ? std::string() : Caption(*Buttons()[index]);
}

// The text is matched against the captions with '&' removed, not against the raw button texts.
void QtRadioGroup::SetText(const std::string& text) { SetIndex(PositionOf(Items(), text)); }

void QtRadioGroup::OnUserChange(std::function<void()> handler) {
    SetHandler(std::move(handler));
    for (QRadioButton* button : Buttons()) {
        // clicked is not emitted by setChecked, so SetIndex never runs the handler.
        QObject::connect(button, &QRadioButton::clicked, &Receiver(), [this] { RunHandler(); });
    }
}

}  // namespace tabvane
