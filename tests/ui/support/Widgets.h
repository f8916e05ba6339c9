#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

// Finding and using the controls of a window as a user would.
namespace tabvane::test {

// The child of that object name and type; raises (failing the test) when
// there is none.
template <typename Control>
Control& Child(const QObject& parent, const char* name) {
    auto* control = parent.findChild<Control*>(name);
    if (!control) {
        throw std::runtime_error("no control \"" + std::string(name) + "\" in " + parent.objectName().toStdString());
    }
    return *control;
}

// Replaces the box's text by typing.
inline void Type(QLineEdit& box, const QString& text) {
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
}

inline void Click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

inline void Choose(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    if (index < 0) throw std::runtime_error("no item \"" + text.toStdString() + "\"");
    box.setCurrentIndex(index);
}

inline std::string Text(const QLineEdit& box) { return box.text().toStdString(); }

// The object names of the controls the Tab key visits inside root, in
// order (visible and enabled ones that take focus by Tab; the unnamed
// inner parts of controls, such as an editable box's line, left out).
inline std::vector<std::string> TabOrder(QWidget& root) {
    std::vector<std::string> names;
    for (QWidget* widget = root.nextInFocusChain(); widget && widget != &root; widget = widget->nextInFocusChain()) {
        if (!root.isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (!widget->isVisibleTo(&root) || !widget->isEnabledTo(&root) || widget->objectName().isEmpty()) continue;
        names.push_back(widget->objectName().toStdString());
    }
    return names;
}

// Lets queued events (timers of 0 ms, deferred deletes) run.
inline void ProcessEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tabvane::test
