#pragma once

#include "db/DBFacade.h"
#include "ui/DBObjectView.h"
#include "uilogic/MainCommands.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QMdiArea;
class QSplitter;
class QTabBar;
class QTabWidget;

namespace tabvane {

class TBatchFileDialogs;
class TConvertLauncher;
class TDBConvertApp;
class TDBObjectFactory;
class TMainFormActions;
class TMDIPager;
class TSqlForm;
class TZIVeDILogonForm;
class TaskScheduler;
class WindowServices;

// What the main window works with, all borrowed but the facades.
struct TMainFormSetup {
    TDBConvertApp& app;           // both sides' factories, descriptions, the batch file creator
    WindowServices& services;     // every box and modal dialog
    TConvertLauncher& launcher;   // the wizard and session commands
    TaskScheduler& scheduler;     // "Create && Schedule Task", "Scheduled Tasks"
    // Logging off a side; none: the side's own (TDBFacade on its factory).
    std::unique_ptr<TDBFacade> sourceFacade;
    std::unique_ptr<TDBFacade> destFacade;
};

// The main window: on the left, on two tabs, the object trees of the
// source and the target; on the right, the child windows with their tab
// bar. Menus and tool bar start the wizards, open saved sessions and SQL
// windows, log on and off, and reach the batch-file dialog, the database
// information and the log.
//
// Two states: not logged on (caption "Tabvane -- Not Logged On") and
// logged on, when both sides are connected (caption "Tabvane -- Source
// <provider>: <connection>  Target <provider>: <connection>"). Window
// geometry and the splitter are remembered in the per-user registry.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TMainFormSetup setup, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The combined logon dialog; when both sides are connected afterwards:
    // every command enabled, the trees bound, tabs and caption named.
    void Logon();
    // Logs off the source, then (only when that closed) the target; only
    // when both closed: back to not logged on, trees emptied, child
    // windows closed. Nothing happens while an SQL window runs, nor when
    // the user cancels the question about an SQL window's unsaved text
    // (closing the main window asks it too).
    void Logoff();
    // What the window does once shown: logs on when a side is not
    // connected; then, logged on, shows the start dialog (once, unless
    // "NotShowLaunch").
    void AfterShown();
    // The start dialog; runs what the user chose there.
    void ShowStartDialog();
    // Runs a command of the menus and tool bar.
    void Run(MainCommand command);

    bool IsLoggedOn() const { return loggedOn_; }
    QAction* Action(MainCommand command) const;
    TDBObjectView& View(bool source) const { return source ? *sourceView_ : *destView_; }
    QTabWidget& ObjectTabs() const { return *objectTabs_; }
    TMDIPager& Pager() const { return *pager_; }
    QMdiArea& MdiArea() const { return *mdiArea_; }
    TZIVeDILogonForm& LogonDialog() const { return *logonDialog_; }
    TBatchFileDialogs& BatchFileDialogs() const { return *batchFileDialogs_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetLoggedOn(bool loggedOn);
    // A saved session of a convert type chosen in its file dialog, opened
    // in its wizard.
    void OpenSession(const std::string& convertType);
    void RunWindowCommand(MainCommand command);
    TObjectViewCommands ObjectViewCommands(bool source);
    // A new SQL window on a side, titled title, prepared before it shows;
    // none when it could not be made (the pager said so).
    TSqlForm* OpenSqlWindow(bool source, const std::string& title, const std::function<void(TSqlForm&)>& prepare);
    // An SQL file chosen in the file dialog, in a new SQL window on a side.
    void OpenSqlFile(bool source);
    // "View Table Data": an SQL window that runs the statement at once.
    void ViewTableData(bool source, const std::string& title, const std::string& sql);
    // "Create Table" and "View Table Struct" on a side's database.
    void CreateTable(TDBObjectFactory& factory);
    void ViewTableStruct(TDBObjectFactory& factory, const std::string& schema, const std::string& table);
    // True while an SQL window runs SQL on a connection.
    bool SqlWindowRunning() const;
    // Each SQL window with unsaved text asks what to do with it; false
    // when the user cancelled one.
    bool ResolveUnsavedSqlText();
    TDBObjectFactory& Side(bool source) const { return source ? source_ : dest_; }
    void RestoreGeometry();
    void SaveGeometry();

    TDBConvertApp& app_;
    WindowServices& services_;
    TConvertLauncher& launcher_;
    TaskScheduler& scheduler_;
    TDBObjectFactory& source_;
    TDBObjectFactory& dest_;
    std::unique_ptr<TDBFacade> sourceFacade_;
    std::unique_ptr<TDBFacade> destFacade_;
    std::unique_ptr<TMainFormActions> actions_;
    QSplitter* splitter_;
    QTabWidget* objectTabs_;
    TDBObjectView* sourceView_;
    TDBObjectView* destView_;
    QTabBar* childTabs_;
    QMdiArea* mdiArea_;
    std::unique_ptr<TMDIPager> pager_;  // freed before the area and the tab bar
    TZIVeDILogonForm* logonDialog_;    // a child of the window
    std::unique_ptr<TBatchFileDialogs> batchFileDialogs_;
    bool loggedOn_ = false;
    bool startDialogShown_ = false;
};

}  // namespace tabvane
