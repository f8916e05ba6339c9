#pragma once

#include "support/TempFolder.h"
#include "support/emulator/ServerEmulator.h"
#include "ui/MainForm.h"
#include "ui/SessionSaveDlg.h"
#include "ui/support/Fakes.h"
#include "ui/support/RecordingWindowServices.h"

#include <QObject>

#include <memory>

class QWidget;

namespace tabvane {
class TDBConvertApp;
}

namespace tabvane::test {

// Everything a window test stands on: a temporary home, the SQL Server and
// DB2 emulators (registered, with a few tables and views), the product's
// application object built without arguments, and the recording services,
// launcher and scheduler. The start dialog is off ("NotShowLaunch") unless
// a test turns it on. The session manager saves through the recording
// services (its save dialog is "TSessionSaveDlg"), and makes batch files
// through batchFiles. The application object goes with the test bed.
class WindowTestBed {
public:
    WindowTestBed();
    ~WindowTestBed();
    WindowTestBed(const WindowTestBed&) = delete;
    WindowTestBed& operator=(const WindowTestBed&) = delete;

    TDBConvertApp& App() const;
    TDBObjectFactory& Source() const;
    TDBObjectFactory& Dest() const;

    // A main window on the test bed (not shown), optionally with facades
    // of the test's own.
    std::unique_ptr<TMainForm> NewMainForm(std::unique_ptr<TDBFacade> sourceFacade = nullptr,
                                           std::unique_ptr<TDBFacade> destFacade = nullptr);
    // The combined logon dialog's answer: both pages filled with the
    // emulators' logon values and connected, then "Ok".
    void AnswerLogonWithBothSides();
    // Logs a main window on through its dialog (AnswerLogonWithBothSides).
    void LogOn(TMainForm& form);

    // Both sides logged on without a window, with the values a logon
    // dialog would give.
    void ConnectBothSides();

    // The emulators' logon values typed into a page.
    static void FillSqlServerPage(QWidget& page);
    static void FillDb2Page(QWidget& page);

    TempHome home;
    SqlServerEmulator source;
    Db2Emulator target;
    RecordingWindowServices services;
    RecordingLauncher launcher;
    RecordingScheduler scheduler;
    RecordingBatchFileMaker batchFiles;

private:
    TSessionSaveUI saveUI_{services};
    QObject windowThread_;  // where a conversion's error window is shown
};

}  // namespace tabvane::test
