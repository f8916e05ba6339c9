#pragma once

#include <QComboBox>

#include <functional>

namespace tabvane {

// An editable box whose list is filled when it is dropped down: the
// handler runs just before the list shows.
class DropDownComboBox : public QComboBox {
public:
    explicit DropDownComboBox(QWidget* parent = nullptr);

    void SetBeforePopup(std::function<void()> handler) { beforePopup_ = std::move(handler); }
    void showPopup() override;

private:
    std::function<void()> beforePopup_;
};

}  // namespace tabvane
