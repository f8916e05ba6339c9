#pragma once

#include "session/RecentList.h"
#include "uilogic/SqlRun.h"

#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QsciScintilla;

namespace tabvane {

class TDBObjectFactory;
class TPanDBGrid;
class TQueryRowsModel;
class WindowServices;

// The SQL window: SQL text in an editor with SQL colouring, run on one
// side's connection (TSqlRun); below it either the rows of a query (a
// record navigator above a TPanDBGrid) or the information pane (counts,
// timings, errors in red); a one-panel status bar. The vertical tool bar
// on the left: "Open Sql File" (with the recent SQL files), "Save Sql",
// "Clear Text", "Execute" (the action "Run", F8 and F5), "Stop Fetch"
// (always disabled) and "Word Wrap". The editor's popup: Cut, Copy, Paste,
// Undo, Select All.
//
// A child window of the main window, or modal (RunModal). While a run is
// under way, Run is disabled and closing is refused. Closing asks about
// unsaved text, then closes the query. The splitter's position is
// remembered in the per-user registry.
class TSqlForm : public QWidget, private SqlRunView {
    Q_OBJECT
public:
    explicit TSqlForm(WindowServices& services, QWidget* parent = nullptr);
    ~TSqlForm() override;

    // The side the window runs on (borrowed; must outlive the window).
    void SetObjectFactory(TDBObjectFactory& factory);
    void SetSqlText(const std::string& text);
    std::string SqlText() const;
    // Loads a file (UTF-8; a UTF-8 or UTF-16LE byte-order mark is
    // honoured) into the editor; Error when it cannot be read.
    void LoadSqlFile(const std::string& fileName);
    // Runs the selected text, or the whole text when no text is selected.
    void Run();
    // Shows the window on its own, modally, after running its text; the
    // host dialog is named "TSqlFormModal". The opener still owns the
    // window afterwards. Returns the dialog's result.
    int RunModal();

    // The editor's commands. SaveSql: true when the text was saved.
    void OpenSqlFile();
    bool SaveSql();
    void ClearText();
    void SetWordWrap(bool wrap);

    // Text typed since it was set, loaded or saved, and not empty.
    bool HasUnsavedText() const;
    // Asks what to do with unsaved text (save, discard, cancel); true when
    // none is left (saved or discarded), false when the user cancelled or
    // the save dialog was. Closing the window asks first.
    bool ResolveUnsavedText();
    bool Running() const { return run_->Running(); }
    TSqlRun& SqlRun() const { return *run_; }
    QsciScintilla& Editor() const { return *editor_; }
    TPanDBGrid& Grid() const { return *grid_; }
    TQueryRowsModel& Rows() const { return *model_; }
    QPlainTextEdit& InfoPane() const { return *info_; }
    // True while the rows show (else the information pane shows).
    bool GridShown() const;
    std::string StatusText() const;
    QAction* RunAction() const { return runAction_; }
    QAction* StopFetchAction() const { return stopFetchAction_; }
    QAction* WordWrapAction() const { return wordWrapAction_; }
    QMenu& EditorPopup() const { return *editorPopup_; }
    // The names of the recent SQL files, newest first.
    std::vector<std::string> RecentSqlFiles() const { return recentSqlFiles_.Names(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // SqlRunView.
    void SetPaneText(const std::string& text) override;
    void AddPaneLine(const std::string& line) override;
    void DeleteFirstPaneLine() override;
    void SetPaneRed(bool red) override;
    void ShowPane() override;
    void ShowGrid() override;
    void SetStatus(const std::string& text) override;
    void ProcessPendingEvents() override;
    void SetBusy(bool busy) override;
    std::optional<std::string> AskValue(const std::string& title, const std::string& prompt) override;

    void BuildToolBar();
    QWidget* BuildGridArea();
    void BuildEditorPopup();
    void FillRecentMenu();
    // A memo's text, or a byte value's hexadecimal digits, in "Text".
    void ShowCell(int row, int column);
    void MoveToRecord(int row);

    WindowServices& services_;
    std::unique_ptr<TSqlRun> run_;
    TRecentList recentSqlFiles_;
    QsciScintilla* editor_;
    QSplitter* splitter_;
    QStackedWidget* results_;
    QWidget* gridArea_;
    TQueryRowsModel* model_;
    TPanDBGrid* grid_;
    QPlainTextEdit* info_;
    QLabel* status_;
    std::vector<std::string> paneLines_;  // the information pane's lines
    QAction* runAction_ = nullptr;
    QAction* stopFetchAction_ = nullptr;
    QAction* wordWrapAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* editorPopup_ = nullptr;
    int busyDepth_ = 0;
};

}  // namespace tabvane
