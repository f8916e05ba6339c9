#pragma once

#include "ui/wizard/QtControls.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace tabvane {

// A group box of radio buttons as a choice among its buttons' texts (in
// the order the buttons were added); the user's click on a button is a
// user change.
class QtRadioGroup : public QtControl, public TChoiceControl {
public:
    explicit QtRadioGroup(QGroupBox& group);

    // Makes one button per item in the group box (before any adapter is
    // made on it).
    static void AddButtons(QGroupBox& group, const std::vector<std::string>& items);

    void SetItems(const std::vector<std::string>& items) override;
    std::vector<std::string> Items() const override;
    int Index() const override;
    void SetIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void OnUserChange(std::function<void()> handler) override;

private:
    QList<QRadioButton*> Buttons() const;

    QGroupBox& group_;
};

}  // namespace tabvane
