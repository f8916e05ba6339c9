/*
 * Wraps an error presenter so that it runs only on the context object's thread, and queues it
 * there when called from elsewhere.
 */
#include "ui/WindowThread.h"

#include "ui/SlotGuard.h"

#include <QObject>
#include <QThread>

namespace tabvane {

ErrorPresenter OnWindowThread(QObject& context, ErrorPresenter presenter) {
    return [&context, presenter = std::move(presenter)](const std::string& text) {
        if (QThread::currentThread() == context.thread()) {
            presenter(text);
            return;
        }
        QMetaObject::invokeMethod(
            &context, [presenter, text] { RunGuarded([&] { presenter(text); }); }, Qt::QueuedConnection);
    };
}

}  // namespace tabvane
