// The SQL window on the emulators: what runs, the tool bar and popups, the
// result grid (numbers, selection, copy, cell viewer), files, modal use,
// refusing to close while a script runs; and the whole road through the
// main window.
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"
#include "ui/CreateTableDlg.h"
#include "ui/MDIPager.h"
#include "ui/PanDBGrid.h"
#include "ui/QueryRowsModel.h"
#include "ui/SqlForm.h"
#include "ui/WindowMode.h"
#include "ui/support/MainWindowDriver.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

using test::Child;
using test::Click;

// Separators are skipped so the list holds only command texts.
std::vector<std::string> ActionTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) texts.push_back(action->text().toStdString());
    }
    return texts;
}

// Clicks the centre of the cell's rectangle; mouse events go to the viewport, which draws the
// cells of a Qt item view.
void ClickCell(TPanDBGrid& grid, int row, int column) {
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

std::vector<std::string> PaneLines(const TSqlForm& form) {
    // The info pane's plain text split on "\n", one entry per line.
    return SplitText(form.InfoPane().toPlainText().toStdString(), "\n");
}

class SqlWindow : public testing::Test {
protected:
    SqlWindow() {
        bed.ConnectBothSides();
        form.SetObjectFactory(bed.Source());
        form.resize(900, 600);
        // The window is shown so that the key clicks and mouse clicks in the tests reach laid-out
        // widgets.
        form.show();
    }

    test::WindowTestBed bed;
    // Declared after bed because it takes bed.services.
    TSqlForm form{bed.services};
};

TEST_F(SqlWindow, ToolBarEditorAndGridOfferTheirCommands) {
    EXPECT_EQ(form.windowTitle(), "Query");
    std::vector<std::string> hints;
    for (const char* name : {"actOpenSqlFile", "actSaveSql", "actClearText", "actRun", "actStopFetch", "actWordWrap"}) {
        hints.push_back(Child<QAction>(form, name).toolTip().toStdString());
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"Open Sql File", "Save Sql", "Clear Text", "Execute", "Stop Fetch",
                                               "Word Wrap"}));
    EXPECT_EQ(form.RunAction()->text(), "Run");
    // Both F8 and F5 run, in this order.
    EXPECT_EQ(form.RunAction()->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)}));
    EXPECT_FALSE(form.StopFetchAction()->isEnabled());
    EXPECT_EQ(ActionTexts(form.EditorPopup()), (std::vector<std::string>{"Cut", "Copy", "Paste", "Undo", "Select All"}));
    EXPECT_EQ(form.EditorPopup().actions()[0]->shortcut(), QKeySequence(QKeySequence::Cut));
    EXPECT_EQ(ActionTexts(form.Grid().Popup()), (std::vector<std::string>{"Font", "Copy", "Paste"}));
    EXPECT_EQ(Child<QAction>(form, "actCopy").toolTip(), "Copy From Grid");
    // The grid's paste command exists in the popup but stays disabled.
    EXPECT_FALSE(Child<QAction>(form, "actPaste").isEnabled()) << "the grid never changes data";

    // Each trigger toggles between word wrap and no wrap.
    form.WordWrapAction()->trigger();
    EXPECT_EQ(form.Editor().wrapMode(), QsciScintilla::WrapWord);
    form.WordWrapAction()->trigger();
    EXPECT_EQ(form.Editor().wrapMode(), QsciScintilla::WrapNone);
    form.SetSqlText("select 1");
    // Clear Text empties the editor.
    Child<QAction>(form, "actClearText").trigger();
    EXPECT_EQ(form.SqlText(), "");
}

TEST_F(SqlWindow, OnlyTheSelectionRunsAndTheShortcutRunsIt) {
    form.SetSqlText("delete from Orders;\nselect * from Customers");
    // Selects the whole second line (lines count from 0), the 23 characters of "select * from
    // Customers", so only that statement runs.
    form.Editor().setSelection(1, 0, 1, 23);
    form.activateWindow();
    // The window must be active for the F5 key click to reach the run shortcut.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form.Editor(), Qt::Key_F5);
    EXPECT_TRUE(form.GridShown());
    EXPECT_EQ(form.Rows().rowCount(), 1);
    // Orders still holds its 3 rows, so the delete outside the selection was never sent.
    EXPECT_EQ(bed.source.RowCount("dbo", "Orders"), 3) << "the unselected statement did not run";
    // rfind at position 0 tests for a prefix; the seconds that follow vary because the clock is
    // real here.
    EXPECT_EQ(form.StatusText().rfind("1 record(s)  ", 0), 0u) << form.StatusText();
    EXPECT_TRUE(form.RunAction()->isEnabled());
}

TEST_F(SqlWindow, SelectAllThenTypingRunsTheTypedText) {
    form.SetSqlText("delete from Orders");
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Editor().setFocus();
    // Ctrl+A selects all, and the typed text replaces it, so no stale selection is left to run.
    QTest::keyClick(&form.Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&form.Editor(), "select * from Customers");
    EXPECT_EQ(form.SqlText(), "select * from Customers");
    QTest::keyClick(&form.Editor(), Qt::Key_F8);
    EXPECT_EQ(bed.source.RowCount("dbo", "Orders"), 3) << "the text typed over ran, not the old one";
    ASSERT_TRUE(form.GridShown()) << form.InfoPane().toPlainText().toStdString();
    EXPECT_EQ(form.Rows().rowCount(), 1);
    EXPECT_EQ(form.Rows().Value(0, 1), "Alice");

    // A selection that holds text still runs alone.
    form.SetSqlText("delete from Orders;\nselect * from Orders");
    // The 20 characters of "select * from Orders" on the second line; the delete before them stays
    // unsent and all 3 rows come back.
    form.Editor().setSelection(1, 0, 1, 20);
    QTest::keyClick(&form.Editor(), Qt::Key_F8);
    EXPECT_EQ(bed.source.RowCount("dbo", "Orders"), 3);
    EXPECT_EQ(form.Rows().rowCount(), 3);
}

TEST_F(SqlWindow, SelectIntoReportsAffectedRows) {
    // A select with into gives no rows, so the pane reports the 2 rows it wrote instead of a grid.
    form.SetSqlText("select ID, Customer into OrderCopy from Orders where ID > 1");
    form.Run();
    EXPECT_FALSE(form.GridShown());
    const std::vector<std::string> lines = PaneLines(form);
    ASSERT_EQ(lines.size(), 2u) << form.InfoPane().toPlainText().toStdString();
    EXPECT_EQ(lines[0], "2 Affected");
    EXPECT_NE(lines[1].find(" seconds."), std::string::npos) << lines[1];
    EXPECT_EQ(form.SqlRun().AffectedTotal(), 2);
    // OrderCopy holds exactly the 2 rows, so the statement was sent once.
    EXPECT_EQ(bed.source.RowCount("dbo", "OrderCopy"), 2) << "the statement ran once";
    // An unchanged text colour shows the pane was not turned red.
    EXPECT_EQ(form.InfoPane().palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text))
        << "no error";
}

TEST_F(SqlWindow, CancelledPromptIsReportedAsCancelled) {
    form.SetObjectFactory(bed.Dest());
    form.SetSqlText("insert into OLD_ORDERS values (&id, 'x')");
    // nullopt answers the single prompt with cancel.
    bed.services.inputAnswer = std::nullopt;
    form.Run();
    EXPECT_EQ(bed.services.inputs.size(), 1u);
    EXPECT_EQ(PaneLines(form), std::vector<std::string>{TSqlRun::kCancelledText});
    EXPECT_EQ(form.SqlRun().LastPath(), TSqlRun::Path::Cancelled);
    // A cancelled run leaves the status empty and the table with the one row it held.
    EXPECT_EQ(form.StatusText(), "");
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 1);
    EXPECT_EQ(form.InfoPane().palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

TEST_F(SqlWindow, AFailingScriptStatementIsNamed) {
    form.SetObjectFactory(bed.Dest());
    // The failing second statement starts after a blank line and indentation and spans two lines.
    form.SetSqlText("insert into OLD_ORDERS values (2, 'a');\n\n  insert into NO_SUCH\n  values (3, 'b');\ninsert into OLD_ORDERS values (4, 'c')");
    form.Run();
    const std::vector<std::string> lines = PaneLines(form);
    ASSERT_GE(lines.size(), 4u);
    // The header starts at the statement's first text, and lines[1] must already hold the server
    // message.
    EXPECT_EQ(lines[0], "Statement 2 failed: insert into NO_SUCH");
    EXPECT_NE(lines[1].find("NO_SUCH"), std::string::npos) << lines[1];
    // The row held before plus ID 2; the third insert never ran.
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 2);
}

TEST_F(SqlWindow, TheGridNumbersCopiesAndShowsLongValues) {
    // A CLOB column and a binary column give the grid values that open in the text viewer.
    bed.target.Execute("create table DB2INST1.DOCS (ID INTEGER, BODY CLOB, RAW VARCHAR(10) FOR BIT DATA)");
    bed.target.Execute("insert into DB2INST1.DOCS values (1, ?, ?)",
                       {ParamValue::String("a long\ntext"), ParamValue::Binary(std::string("\x01\xAB", 2))});
    bed.target.Execute("insert into DB2INST1.DOCS values (2, 'b', null)");
    form.SetObjectFactory(bed.Dest());
    form.SetSqlText("select * from DOCS order by ID");
    form.Run();
    ASSERT_TRUE(form.GridShown());
    TPanDBGrid& grid = form.Grid();
    // Row numbers start at 1: the row at index 1 is numbered 2.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toInt(), 2);
    EXPECT_GE(grid.IndicatorWidth(), 30);

    std::vector<std::string> viewed;
    // Each viewer is answered by recording its text and rejecting it, so the click returns to the
    // test.
    bed.services.OnModal("TTextViewer", [&](QDialog& viewer) {
        EXPECT_EQ(viewer.windowTitle(), "Text");
        viewed.push_back(Child<QPlainTextEdit>(viewer, "memText").toPlainText().toStdString());
        viewer.reject();
    });
    ClickCell(grid, 0, 1);
    ClickCell(grid, 0, 2);
    // The ID column opens no viewer, so viewed holds two texts: the CLOB as stored and the binary
    // value in hex.
    ClickCell(grid, 0, 0);  // a number shows nothing
    EXPECT_EQ(viewed, (std::vector<std::string>{"a long\ntext", "01AB"}));

    // Set first so a copy that writes nothing would show as "before".
    QGuiApplication::clipboard()->setText("before");
    ClickCell(grid, 1, 1);
    grid.CopyToClipboard();
    // With one cell selected, the copy is that value alone, without title or line end.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "b");
    const QHeaderView& numbers = *grid.verticalHeader();
    // A click on the second row number selects the row; its copy is the cells joined by tabs, the
    // null RAW giving an empty last cell, with no titles.
    QTest::mouseClick(numbers.viewport(), Qt::LeftButton, {}, QPoint(numbers.width() / 2, numbers.sectionViewportPosition(1) + numbers.sectionSize(1) / 2));
    EXPECT_EQ(grid.SelectOptions().SelectKind(), GridSelectKind::Row);
    grid.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2\tb\t");
    const QHeaderView& titles = *grid.horizontalHeader();
    // A click on the first column title selects the column; its copy starts with the title and
    // ends each line with CRLF.
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {},
                      QPoint(titles.sectionViewportPosition(0) + titles.sectionSize(0) / 2, titles.height() / 2));
    EXPECT_EQ(grid.SelectOptions().SelectKind(), GridSelectKind::Column);
    grid.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "ID\r\n1\r\n2\r\n");
    // Clicking the grid's button child selects everything, as the full copy through actCopy shows:
    // titles first, CRLF after each row, and the CLOB's line break kept inside its cell.
    Click(*grid.findChild<QAbstractButton*>());
    Child<QAction>(form, "actCopy").trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "ID\tBODY\tRAW\r\n1\ta long\ntext\t01AB\r\n2\tb\t\r\n");
}

// SQL Server takes one result at a time on a connection: a grid still
// reading its rows reads the rest when another window, the object tree's
// catalog or a wizard's sample needs the connection, and keeps them.
TEST_F(SqlWindow, AGridStillReadingGivesWayToTheConnectionsOtherUsers) {
    bed.source.Execute("create table dbo.Many (ID int)");
    // 450 rows, more than one block, so the first run leaves the grid still reading.
    for (int i = 1; i <= 450; ++i) bed.source.Execute("insert into dbo.Many values (" + std::to_string(i) + ")");
    form.SetSqlText("select ID from Many order by ID");
    form.Run();
    ASSERT_TRUE(form.GridShown()) << form.InfoPane().toPlainText().toStdString();
    EXPECT_EQ(form.Rows().rowCount(), TQueryRowsModel::kBlockRows) << "the grid reads a block at a time";

    TSqlForm other(bed.services);
    other.SetObjectFactory(bed.Source());
    other.SetSqlText("select count(*) from Many");
    // A second window on the same connection makes the first grid read its remaining rows before
    // this query runs.
    other.Run();
    ASSERT_TRUE(other.GridShown()) << other.InfoPane().toPlainText().toStdString();
    EXPECT_EQ(other.Rows().Value(0, 0), "450");
    EXPECT_EQ(form.Rows().rowCount(), 450) << "the first grid read the rest of its rows";
    EXPECT_EQ(form.Rows().Value(449, 0), "450");

    // Running again leaves the grid with one block and an open cursor for the catalog read below.
    form.Run();  // the grid holds a cursor again
    ASSERT_EQ(form.Rows().rowCount(), TQueryRowsModel::kBlockRows);
    // Reading the table list also needs the connection, so the grid first reads its rest, and the
    // list still holds Many.
    EXPECT_NE(std::find(bed.Source().GetDictionary().GetTables("dbo").begin(),
                        bed.Source().GetDictionary().GetTables("dbo").end(), "Many"),
              bed.Source().GetDictionary().GetTables("dbo").end());
    EXPECT_EQ(form.Rows().rowCount(), 450);
    // No log line may report a busy connection, which would show a result left open while another
    // statement ran.
    for (const std::string& line : bed.source.LogLines()) {
        EXPECT_EQ(line.find("Connection is busy"), std::string::npos) << line;
    }
}

TEST_F(SqlWindow, SavedAndOpenedFilesJoinTheRecentList) {
    Child<QAction>(form, "actSaveSql").trigger();
    // No file dialog opens for empty text.
    EXPECT_TRUE(bed.services.fileDialogs.empty()) << "an empty editor saves nothing";

    const std::string file = bed.home.File("orders");
    form.SetSqlText("select *\nfrom Orders");
    bed.services.fileAnswers = {file};
    Child<QAction>(form, "actSaveSql").trigger();
    // The name given in the file dialog gets ".sql" added, and the text is written as it is in the
    // editor.
    EXPECT_EQ(bed.services.messages.back(), "Sql File \"" + file + ".sql\" Saved");
    EXPECT_EQ(test::ReadAll(file + ".sql"), "select *\nfrom Orders");

    // A file with a byte order mark and CRLF line ends; opening drops the mark and turns CRLF into
    // "\n".
    test::WriteAll(bed.home.File("other.sql"), "\xEF\xBB\xBFselect 1\r\nfrom Customers\r\n");
    bed.services.fileAnswers = {bed.home.File("other.sql")};
    Child<QAction>(form, "actOpenSqlFile").trigger();
    EXPECT_EQ(form.SqlText(), "select 1\nfrom Customers\n");
    // Newest first: the opened file comes before the saved one.
    EXPECT_EQ(form.RecentSqlFiles(), (std::vector<std::string>{bed.home.File("other.sql"), file + ".sql"}));
    TSqlForm another(bed.services);
    // A new window sees both entries, so the list is shared, not held per window.
    EXPECT_EQ(another.RecentSqlFiles().size(), 2u) << "kept for every SQL window";
}

TEST_F(SqlWindow, RunModalShowsTheRowsOnItsOwn) {
    auto modal = std::make_unique<TSqlForm>(bed.services);
    modal->setWindowTitle("Target DB2: select * from \"DB2INST1\".\"ORDERS\"");
    modal->SetObjectFactory(bed.Source());
    modal->SetSqlText("select * from Orders");
    std::string caption;
    int rows = 0;
    // The form is hosted in a modal dialog with its own caption; the handler reads the caption and
    // the row count, then accepts.
    bed.services.OnModal("TSqlFormModal", [&](QDialog& host) {
        caption = host.windowTitle().toStdString();
        rows = Child<TSqlForm>(host, "TSqlForm").Rows().rowCount();
        host.accept();
    });
    EXPECT_EQ(modal->RunModal(), QDialog::Accepted);
    EXPECT_EQ(caption, "Target DB2: select * from \"DB2INST1\".\"ORDERS\"");
    EXPECT_EQ(rows, 3);
    // After the modal run the form has no parent, so the unique_ptr still owns it.
    EXPECT_EQ(modal->parent(), nullptr) << "the opener keeps the window";
}

TEST_F(SqlWindow, WhileAScriptRunsItCannotBeClosedOrRunAgain) {
    form.SetObjectFactory(bed.Dest());
    std::string script;
    // Exactly 1000 inserts, so the run pumps events once, at 1000 affected.
    for (int i = 0; i < 1000; ++i) script += "insert into OLD_ORDERS values (" + std::to_string(i + 10) + ", 'n');\n";
    form.SetSqlText(script);
    bool closed = true;
    bool runEnabled = true;
    // Runs in the pump at 1000 rows affected.
    QTimer::singleShot(0, &form, [&] {
        runEnabled = form.RunAction()->isEnabled();
        form.Run();  // ignored
        // close() returns false while the script runs.
        closed = form.close();
    });
    form.Run();
    // The window refused to close and the run command was disabled during the script.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(runEnabled);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(PaneLines(form).front(), "1000 Affected");
    // The table held one row, so 1001 shows the ignored second Run added nothing.
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 1001);
    // Once the script ends, close succeeds.
    EXPECT_TRUE(form.close());
}

TEST(SqlWindowLogoff, LogoffAsksAboutUnsavedText) {
    test::WindowTestBed bed;
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    form->Action(MainCommand::TargetSqlQuery)->trigger();
    auto& sql = *qobject_cast<TSqlForm*>(form->Pager().Window(0)->widget());
    sql.Editor().setFocus();
    // Typed text counts as unsaved, unlike text set through SetSqlText.
    QTest::keyClicks(&sql.Editor(), "select * from ORDERS");
    ASSERT_TRUE(sql.HasUnsavedText());

    bed.services.unsavedAnswer = UIServices::UnsavedChoice::Cancel;
    // Cancel stops the logoff: the window, its text and the logon all stay.
    form->Action(MainCommand::Logoff)->trigger();
    ASSERT_EQ(bed.services.unsavedQuestions.size(), 1u);
    EXPECT_EQ(bed.services.unsavedQuestions[0],
              "Save the SQL text of \"Target DB2: Query\" before it is closed?");
    EXPECT_TRUE(form->IsLoggedOn()) << "Cancel keeps the text and the logon";
    EXPECT_EQ(form->Pager().Count(), 1);

    const std::string file = bed.home.File("kept");
    bed.services.unsavedAnswer = UIServices::UnsavedChoice::Save;
    bed.services.fileAnswers = {file};
    // Save asks for a file name, adds ".sql", writes the text, and then the logoff goes on.
    form->Action(MainCommand::Logoff)->trigger();
    EXPECT_FALSE(form->IsLoggedOn());
    // The windows close only after events are processed, so the count is read after that.
    test::ProcessEvents();
    EXPECT_EQ(form->Pager().Count(), 0);
    EXPECT_EQ(test::ReadAll(file + ".sql"), "select * from ORDERS");
    EXPECT_EQ(bed.services.unsavedQuestions.size(), 2u) << "asked once per logoff";
}

TEST(SqlWindowLogoff, ClosingAWindowAsksAboutUnsavedTextAndDiscardForgetsIt) {
    test::WindowTestBed bed;
    TSqlForm form(bed.services);
    form.setWindowTitle("Source SQL Server: Query");
    form.show();
    form.SetSqlText("select 1");
    // Text set by the opener is not unsaved, so the first close asks nothing and succeeds.
    EXPECT_FALSE(form.HasUnsavedText()) << "text set by the opener is not the user's";
    EXPECT_TRUE(form.close());
    form.show();
    form.Editor().setFocus();
    QTest::keyClicks(&form.Editor(), " from Orders");
    bed.services.unsavedAnswer = UIServices::UnsavedChoice::Cancel;
    // After typing, Cancel makes close return false and the window stays visible.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    bed.services.unsavedAnswer = UIServices::UnsavedChoice::Discard;
    EXPECT_TRUE(form.close());
    // Two questions, one per close after typing; the first close asked none.
    EXPECT_EQ(bed.services.unsavedQuestions.size(), 2u);
}

TEST(SqlWindowLogoff, WaitsForARunningScript) {
    test::WindowTestBed bed;
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    form->Action(MainCommand::TargetSqlQuery)->trigger();
    auto& sql = *qobject_cast<TSqlForm*>(form->Pager().Window(0)->widget());
    std::string script;
    for (int i = 0; i < 1000; ++i) script += "insert into OLD_ORDERS values (" + std::to_string(i + 10) + ", 'n');\n";
    sql.SetSqlText(script);
    bool loggedOnInThePump = false;
    // The logoff is triggered from the script's pump at 1000 affected.
    QTimer::singleShot(0, form.get(), [&] {
        form->Action(MainCommand::Logoff)->trigger();
        // While the script runs, the logoff leaves the logon and the destination connection in
        // place.
        loggedOnInThePump = form->IsLoggedOn() && bed.Dest().GetConnection().Connected();
    });
    sql.Run();
    EXPECT_TRUE(loggedOnInThePump);
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 1001);
    // With the script done, the same logoff goes through.
    form->Action(MainCommand::Logoff)->trigger();
    EXPECT_FALSE(form->IsLoggedOn());
    test::ProcessEvents();
    EXPECT_EQ(form->Pager().Count(), 0);
}

// ---- the whole road

TEST(SqlWindowEndToEnd, CreateFillBrowseAndCopy) {
    test::WindowTestBed bed;
    test::RecordingAppender errors;
    // Only records at Error level or above are collected, so any error logged along the way fails
    // the test below.
    errors.Threshold = LogLevel::Error;
    GetGlobalLogger().AddAppender(errors);
    bed.AnswerLogonWithBothSides();

    // A table plus 2500 inserts, so the script's total is 2500 Affected.
    std::string script = "create table BIG (ID INTEGER NOT NULL, NOTE VARCHAR(20));\n";
    for (int i = 1; i <= 2500; ++i) script += "insert into BIG values (" + std::to_string(i) + ", 'note " + std::to_string(i) + "');\n";
    std::vector<std::string> scriptPane;
    std::vector<std::string> targetTables;
    std::string viewTitle;
    int viewRows = 0;
    std::string viewStatus;
    std::string lastNumber;
    std::string copied;
    bool structShown = false;
    std::vector<std::string> sqlMessages;
    int windowsBeforeLogoff = 0;
    int windowsAfterLogoff = -1;

    // Fills the create dialog with table PEOPLE, two columns and one index IX_NAME on NAME, then
    // confirms.
    bed.services.OnModal("TCreateTableDlg", [&](QDialog& dialog) {
        auto& create = static_cast<TCreateTableDlg&>(dialog);
        test::Type(create.TableNameBox(), "PEOPLE");
        create.InsertColumn();
        create.InsertColumn();
        QTableWidget& columns = create.ColumnsGrid();
        columns.item(0, 0)->setText("ID");
        columns.item(0, 1)->setText("integer");
        columns.item(0, 3)->setCheckState(Qt::Checked);
        columns.item(0, 4)->setCheckState(Qt::Checked);
        columns.item(1, 0)->setText("NAME");
        columns.item(1, 1)->setText("varchar(40)");
        create.InsertIndex();
        create.IndexesGrid().item(0, 0)->setText("IX_NAME");
        create.IndexesGrid().item(0, 1)->setText("NAME");
        Click(Child<QPushButton>(dialog, "OKBtn"));
    });
    // Every SQL message dialog is recorded and closed; only "Table created." may appear.
    bed.services.OnModal("TSqlMessageForm", [&](QDialog& message) {
        sqlMessages.push_back(Child<QLabel>(message, "lblMessage").text().toStdString());
        Click(Child<QPushButton>(message, "btnClose"));
    });

    // The SQL window shown at a given index of the main window's pager.
    const auto windowOf = [](TMainForm& form, int index) -> TSqlForm& {
        return *qobject_cast<TSqlForm*>(form.Pager().Window(index)->widget());
    };
    // The steps are listed in the order they should run; each returns whether it is done, as the
    // last one, true only once no window is left, shows.
    test::MainWindowDriver driver({
        [](TMainForm& form) { return form.IsLoggedOn(); },
        [&](TMainForm& form) {
            form.Action(MainCommand::TargetSqlQuery)->trigger();
            TSqlForm& sql = windowOf(form, 0);
            EXPECT_EQ(sql.windowTitle(), "Target DB2: Query");
            sql.SetSqlText(script);
            sql.RunAction()->trigger();
            scriptPane = PaneLines(sql);
            // The target tree is refreshed so the new table BIG is listed; the first child of its
            // first top-level item holds the tables read here.
            form.View(false).Refresh();
            const QTreeWidgetItem* tables = form.View(false).Tree().topLevelItem(0)->child(0);
            for (int i = 0; i < tables->childCount(); ++i) targetTables.push_back(tables->child(i)->text(0).toStdString());
            return true;
        },
        [&](TMainForm& form) {
            EXPECT_TRUE(form.View(false).SelectObject(false, "BIG"));
            form.View(false).Action(TDBObjectView::ViewTableDataItem)->trigger();
            TSqlForm& data = windowOf(form, 1);
            viewTitle = data.windowTitle().toStdString();
            viewStatus = data.StatusText();
            // FetchAll reads every block, so the count is 2500 rather than one block.
            data.Rows().FetchAll();
            viewRows = data.Rows().rowCount();
            // The last row's number is its one-based position, 2500.
            lastNumber = data.Rows().headerData(viewRows - 1, Qt::Vertical).toString().toStdString();
            Click(*data.Grid().findChild<QAbstractButton*>());
            data.Grid().CopyToClipboard();
            copied = QGuiApplication::clipboard()->text().toStdString();
            return true;
        },
        [&](TMainForm& form) {
            // Cleared so the DDL check at the end sees only the statements of the create dialog.
            bed.target.ClearLog();
            form.View(false).Action(TDBObjectView::CreateTableItem)->trigger();
            // From here on, the create dialog opened for viewing the structure is checked instead
            // of filled in.
            bed.services.OnModal("TCreateTableDlg", [&](QDialog& dialog) {
                auto& view = static_cast<TCreateTableDlg&>(dialog);
                const TableDesign& design = view.Design();
                structShown = view.ViewOnly() && design.columns.size() == 2 && design.columns[0].primaryKey &&
                              std::any_of(design.indexes.begin(), design.indexes.end(),
                                          [](const DesignIndex& index) { return index.columns == "NAME"; });
                Click(Child<QPushButton>(dialog, "OKBtn"));
            });
            EXPECT_TRUE(form.View(false).SelectObject(false, "PEOPLE"));
            form.View(false).Action(TDBObjectView::ViewTableStructItem)->trigger();
            // Two pager windows: the script window and the table data window.
            windowsBeforeLogoff = form.Pager().Count();
            form.Action(MainCommand::Logoff)->trigger();
            return true;
        },
        [&](TMainForm& form) {
            // The closed windows go at the next turn of the message loop.
            windowsAfterLogoff = form.Pager().Count();
            // Done only once the pager holds no windows.
            return windowsAfterLogoff == 0;
        },
    });
    RunMainWindow(bed.App(), {bed.services, bed.launcher, bed.scheduler});
    EXPECT_TRUE(driver.Finished());

    ASSERT_EQ(scriptPane.size(), 2u);
    EXPECT_EQ(scriptPane[0], "2500 Affected");
    EXPECT_NE(std::find(targetTables.begin(), targetTables.end(), "BIG"), targetTables.end());
    EXPECT_EQ(viewTitle, "Target DB2: select * from \"DB2INST1\".\"BIG\"");
    EXPECT_EQ(viewStatus.rfind("2500 record(s)  ", 0), 0u) << viewStatus;
    EXPECT_EQ(viewRows, 2500);
    EXPECT_EQ(lastNumber, "2500");
    EXPECT_EQ(copied.rfind("ID\tNOTE\r\n1\tnote 1\r\n2\tnote 2\r\n", 0), 0u) << copied.substr(0, 80);
    // 2501 line breaks: one after the titles and one after each of the 2500 rows.
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 2501);
    EXPECT_NE(copied.find("\r\n2500\tnote 2500\r\n"), std::string::npos);

    EXPECT_EQ(sqlMessages, std::vector<std::string>{"Table created."});
    std::vector<std::string> ddl;
    for (const std::string& statement : bed.target.Statements()) {
        // Keeps statements that start with create, cut before " (" so only the table or index name
        // is compared.
        if (statement.rfind("create", 0) == 0) ddl.push_back(statement.substr(0, statement.find(" (")));
    }
    EXPECT_EQ(ddl, (std::vector<std::string>{"create table \"DB2INST1\".\"PEOPLE\"",
                                             "create index IX_NAME_PEOPLE on \"DB2INST1\".\"PEOPLE\""}));
    EXPECT_TRUE(structShown);
    EXPECT_EQ(windowsBeforeLogoff, 2);
    EXPECT_EQ(windowsAfterLogoff, 0) << (bed.services.errors.empty() ? "" : bed.services.errors.front());
    // After the logoff the destination connection is closed.
    EXPECT_FALSE(bed.Dest().GetConnection().Connected());
    // The appender is removed before its lines are checked.
    GetGlobalLogger().RemoveAppender(errors);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
}

}  // namespace
}  // namespace tabvane
