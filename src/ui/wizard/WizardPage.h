#pragma once

#include "session/SessionPart.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tabvane {

// The base of every page of a conversion wizard: a widget shown in the
// wizard's window, its controls named as the packages find them, above a
// row of buttons. Pages are created by name through the session object
// factory; the wizard owns them and handles their Back, Next and close
// requests. A page's own caption is "Wizard Dlg"; the wizard's window
// shows the page's step name.
class TWizardPage : public QWidget, public TSessionPart {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "TWizardPage";
    std::function<void()> OnBack;
    std::function<void()> OnNext;
    std::function<void()> OnClose;

    // The button of that object name; none when the page has no such button.
    QPushButton* Button(const char* name) const;
    // The button the Enter key presses on this page.
    virtual QPushButton* DefaultButton() const;

signals:
    // The page was closed (once per closing).
    void closed();

protected:
    explicit TWizardPage(const char* objectName, QWidget* parent = nullptr);
    void closeEvent(QCloseEvent* event) override;

    // The page's controls go here, above the buttons.
    QVBoxLayout& Content() const { return *content_; }
    QHBoxLayout& ButtonRow() const { return *buttons_; }
    QPushButton* AddButton(const char* name, const QString& text);
    // "Back", "Next" and "Cancel", at the right; Cancel closes the page.
    void AddBackNextCancel();

private:
    QVBoxLayout* content_;
    QHBoxLayout* buttons_;
};

}  // namespace tabvane
