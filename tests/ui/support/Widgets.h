#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTest>

#include <stdexcept>
#include <string>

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

// Lets queued events (timers of 0 ms, deferred deletes) run.
inline void ProcessEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tabvane::test
