#pragma once

#include "batch/LogonBatchOptions.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tabvane {

class TaskScheduler;
class WindowServices;

// "Create Batch File": writes the run script of a saved session together
// with the logon values both sides need (TLogonBatchFileCreator). Shows
// each side's database type and its logon parameters with the password
// masked, and three file boxes: "Session File", "Log File", "Batch File"
// (a shell script, ".sh").
//
// "OK" writes the files, says "File <script> Created." and opens the
// script with the desktop; "Create && Schedule Task" writes them, then
// registers the script as a scheduled task (the task wizard, then the
// "Task Scheduler" list). A refusal (Validate) is shown and the dialog
// stays open; Cancel writes nothing.
class TLogonBatchFileCreateDlg : public QDialog {
    Q_OBJECT
public:
    TLogonBatchFileCreateDlg(const TLogonBatchFileCreator& creator, TaskScheduler& scheduler, WindowServices& services,
                             QWidget* parent = nullptr);

    // Fills the session file and proposes the log and the script beside it.
    void SetSessionFile(const std::string& sessionFile);

    void Ok();
    void CreateAndSchedule();

private:
    // The three boxes into the options, then the creator's checks and
    // writing; false (the refusal shown) when the options are refused.
    bool WriteFiles();
    void BrowseSessionFile();
    void BrowseFile(QLineEdit& box, const char* caption, const char* filter, const char* defaultExt);

    const TLogonBatchFileCreator& creator_;
    TaskScheduler& scheduler_;
    WindowServices& services_;
    TLogonBatchOptions options_;
    QLineEdit* sessionFile_;
    QLineEdit* logFile_;
    QLineEdit* batchFile_;
};

}  // namespace tabvane
