/*
 * Replaces Qt's message handler for as long as a guard lives. A fatal message writes the stored
 * line and exits with status 1; every other message is collected and printed to standard error
 * when the guard is destroyed. The state is one function-local static because a QtMessageHandler
 * is a plain function pointer and can carry no object; a second live guard would overwrite it.
 */
#include "ui/QtStartGuard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace tabvane {
namespace {

struct GuardState {
    std::string fatalLine;
    std::vector<std::string> heldMessages;
    QtMessageHandler previous = nullptr;
};

GuardState& State() {
    static GuardState state;
    return state;
}

// Installed only between the guard's constructor and destructor.
void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // Qt aborts after a fatal message: the process ends here instead.
        std::fputs((State().fatalLine + "\n").c_str(), stderr);
        // The explicit flush matters because _exit skips stdio flushing and the atexit handlers.
        std::fflush(stderr);
        ::_exit(1);
    }
    // Messages are formatted at once with Qt's message pattern, so the destructor only writes
    // finished text.
    State().heldMessages.push_back(qFormatLogMessage(type, context, message).toStdString());
}

}  // namespace

QtStartGuard::QtStartGuard(std::string fatalLine) {
    State().fatalLine = std::move(fatalLine);
    State().heldMessages.clear();
    // The handler that was active before is kept so the destructor can put it back.
    State().previous = qInstallMessageHandler(GuardHandler);
}

QtStartGuard::~QtStartGuard() {
    // The old handler is restored before the held messages are printed, so a message raised while
    // printing is not added to the list being read.
    qInstallMessageHandler(State().previous);
    for (const std::string& message : State().heldMessages) std::fputs((message + "\n").c_str(), stderr);
    State().heldMessages.clear();
}

}  // namespace tabvane
