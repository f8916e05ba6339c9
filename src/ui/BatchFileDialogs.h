#pragma once

#include "session/SessionSaver.h"

#include <string>

class QWidget;

namespace tabvane {

class TLogonBatchFileCreator;
class TaskScheduler;
class WindowServices;

// Shows the "Create Batch File" dialog: from the main window's command,
// and for a session just saved with "Save && Make Batch File" (as the
// session manager's batch file maker). Borrows everything it is given.
class TBatchFileDialogs : public ISessionBatchFileMaker {
public:
    TBatchFileDialogs(const TLogonBatchFileCreator& creator, TaskScheduler& scheduler, WindowServices& services,
                      QWidget* parent)
        : creator_(creator), scheduler_(scheduler), services_(services), parent_(parent) {}

    // The dialog with empty file boxes.
    void Create() { Show({}); }
    // The dialog for a session file, with the log and script proposed.
    void CreateFor(const std::string& sessionFile) { Show(sessionFile); }
    void MakeBatchFile(const std::string& sessionFile) override { CreateFor(sessionFile); }

private:
    void Show(const std::string& sessionFile);

    const TLogonBatchFileCreator& creator_;
    TaskScheduler& scheduler_;
    WindowServices& services_;
    QWidget* parent_;
};

}  // namespace tabvane
