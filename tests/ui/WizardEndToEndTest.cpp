// The wizards from the main window to a finished run on the emulators, and
// the session they made run again by the command line on a fresh target:
// the same rows and the same totals.
#include "app/DBConvertCmdLineProcessor.h"
#include "db/DBObjectFactory.h"
#include "e2e/EmulatorLogons.h"
#include "log/Console.h"
#include "log/DebugHelper.h"
#include "session/ConvertSession.h"
#include "session/NToNItemMapOptions.h"
#include "support/TempFolder.h"
#include "support/emulator/Fixture.h"
#include "ui/StartTaskDlg.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/ConvertLauncher.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/DestSetNames.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tabvane {
namespace {

using test::Child;
using test::ChooseAsUser;
using test::Click;
using test::Fixture;
using test::PageButton;
using test::Type;
using test::WaitUntil;
using Strings = std::vector<std::string>;

// Opens the wizards as the window program does, new or with a saved
// session, and keeps the last one after it closed so that the test can
// save its session.
class KeepingWizardLauncher : public TConvertLauncher {
public:
    // The test bed is held by reference; the fixture declares bed before launcher, so the bed is
    // built first and lives longer.
    explicit KeepingWizardLauncher(test::WindowTestBed& bed) : bed_(bed) {}
    // Each call replaces the kept wizard, destroying any earlier one. The active window becomes
    // the wizard's parent. An empty file name starts a new session, and any other name opens that
    // saved session.
    void Launch(const std::string& convertType, const std::string& sessionFile) override {
        wizard = TConvertWizard::New(convertType, test::SessionFactory(bed_.App()), bed_.services,
                                     QApplication::activeWindow());
        if (sessionFile.empty()) {
            wizard->RunNew();
        } else {
            wizard->RunFile(sessionFile);
        }
    }
    // Left public and kept after the wizard closes, so a test can read its session, pages and
    // grids; it stays set until the next Launch.
    std::unique_ptr<TConvertWizard> wizard;

private:
    test::WindowTestBed& bed_;
};

class WizardEndToEnd : public testing::Test {
protected:
    // The Shipments date column is text in the source and DATE in the target, which is what
    // QueryToTableWithDetectedDates converts. The Orders and Customers tables the other tests pick
    // already come with the bed's emulators.
    WizardEndToEnd() {
        Fixture source;
        source.AddTable("dbo", "Shipments")
            .Columns("ID int not null, Shipped nvarchar(20)")
            .Row({1, "2021-03-04"})
            .Row({2, "2022-11-30"});
        bed.source.Load(source);
        Fixture target;
        target.AddTable("DB2INST1", "SHIPMENTS").Columns("ID INTEGER NOT NULL, SHIPPED DATE");
        bed.target.Load(target);
        // The form gets the keeping launcher, so every wizard it opens through a command is
        // reachable as launcher.wizard.
        form = std::make_unique<TMainForm>(
            TMainFormSetup{bed.App(), bed.services, launcher, bed.scheduler, nullptr, nullptr});
        // Logged off, only the commands that need no connection are enabled, so the form must be
        // logged on before any wizard command is triggered.
        bed.LogOn(*form);
    }

    // Opens the wizard of the command; play fills its pages up to the
    // summary; then the run, which must end, afterRun on the run page, and
    // Close.
    void RunWizard(MainCommand command, const std::function<void(TConvertWizard&)>& play,
                   const std::function<void(TConvertWizard&)>& afterRun = nullptr) {
        // The whole session runs inside the modal handler, which is called while the wizard is
        // shown. trigger() below returns only after this handler has closed the wizard.
        bed.services.OnModal(wizard_names::kConvertWizardWindow, [&](QDialog&) {
            TConvertWizard& wizard = *launcher.wizard;
            play(wizard);
            // Play must leave the wizard at its summary, because Next there is what starts the
            // run.
            ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&wizard.SummaryPage()));
            Click(PageButton(wizard.SummaryPage(), wizard_names::kBtnNext));
            // This waits until the execute controller stops running, so the output read next is
            // the complete output of the run.
            ASSERT_TRUE(WaitUntil([&] { return !wizard.Configuration().Execute().Running(); }));
            // The output lines are taken before Close, while the run page still holds them.
            memoLines = test::OutputLines(wizard.ConvertPage());
            if (afterRun) afterRun(wizard);
            // Close offers to save a session not saved yet; No closes the wizard.
            bed.services.confirmAnswer = false;
            Click(PageButton(wizard.ConvertPage(), run_names::kBtnClose));
            // With afterRun the caller may already have saved the session, so nothing is asked on
            // Close and the question count is not checked.
            if (afterRun) return;
            ASSERT_EQ(bed.services.questions.size(), 1u);
            // The only question must begin with the save prompt; rfind(..., 0) == 0 is a
            // starts-with check.
            EXPECT_EQ(bed.services.questions[0].rfind("Save changed session now?\r\n", 0), 0u);
        });
        form->Action(command)->trigger();
        ASSERT_TRUE(launcher.wizard);
        // Once the modal handler has run Close, the wizard's host window is hidden, but the
        // launcher still owns the wizard.
        EXPECT_FALSE(launcher.wizard->Host().isVisible());
    }

    // The wizard's session saved, the target table emptied, and the session
    // run by the command line on fresh connections; the rows it left.
    std::vector<Strings> RunAgainByTheCommandLine(const std::string& schema, const std::string& table) {
        // The order matters: the session is saved first, then the table is emptied, so the command
        // line must write every row again, and the rows it left are read only after it has
        // finished.
        const std::string session = SaveSession("wizard.uld");
        bed.target.Execute("delete from " + schema + "." + table);
        RunByTheCommandLine(session);
        return Rows(schema, table);
    }

    // The wizard's session saved with the logon sections its run script
    // needs; the file's path.
    std::string SaveSession(const std::string& name) {
        // The session file is put in the bed's home folder; the logon sections added to it give
        // the command line its emulator logons and log and script paths.
        const std::string session = bed.home.File(name);
        launcher.wizard->Session().SaveToFile(session);
        test::WriteEmulatorLogonSections(session, bed.home.File("run.log"), bed.home.File("run.sh"));
        return session;
    }

    // The session run by the command line on fresh connections; its log
    // in commandLineLog.
    void RunByTheCommandLine(const std::string& session) {
        // Closing the bed's connections makes the command line open its own, so it shares no
        // connection state with the wizard's run.
        bed.Source().GetConnection().Close();
        bed.Dest().GetConnection().Close();
        std::ostringstream console;
        // The console writes into a string stream and not to the screen, so the run's output is
        // kept quiet.
        TConsole quiet(console, false);
        const std::string log = bed.home.File("cmd.log");
        // The arguments are given as key=value strings, as on a command line, with the session
        // file and a log file in the home folder.
        TDBConvertCmdLineProcessor processor({"session=" + session, "logfile=" + log}, &bed.Source(), &bed.Dest(),
                                             &bed.App().SessionObjectFactory(), quiet);
        // On failure the log is printed; it is read again after the run so that tests can look for
        // total lines in it.
        EXPECT_EQ(processor.Execute(), ExitStatus::Success) << test::ReadAll(log);
        commandLineLog = test::ReadAll(log);
    }

    // The target's rows as text, with a SQL null read as "NULL"; a column left out of the field
    // map then shows as "NULL", as in the ORDERS rows of TablesToTablesFromScratch.
    std::vector<Strings> Rows(const std::string& schema, const std::string& table) {
        std::vector<Strings> rows;
        for (const auto& row : bed.target.Rows(schema, table).rows) {
            Strings values;
            for (const std::optional<std::string>& value : row) values.push_back(value.value_or("NULL"));
            rows.push_back(values);
        }
        return rows;
    }

    test::WindowTestBed bed;
    KeepingWizardLauncher launcher{bed};
    std::unique_ptr<TMainForm> form;
    // The run page's output lines from the last RunWizard, captured before Close.
    Strings memoLines;
    // The log of the last RunByTheCommandLine.
    std::string commandLineLog;
};

TEST_F(WizardEndToEnd, TableToTableFromScratchMatchesTheCommandLine) {
    // Picking Orders makes the destination page suggest ORDERS. Upsert needs an update key, so ID
    // is chosen as the key.
    RunWizard(MainCommand::TableToTable, [](TConvertWizard& wizard) {
        ChooseAsUser(Child<QComboBox>(wizard.FirstPage(), source_names::kCbbSourceTable), "Orders");
        Click(PageButton(wizard.FirstPage(), wizard_names::kBtnNext));
        TWizardPage& destination = wizard.DestinationPage();
        EXPECT_EQ(Child<QComboBox>(destination, dest_names::kCbbDestTable).currentText(), "ORDERS");
        ChooseAsUser(Child<QComboBox>(destination, dest_names::kCbbLoadType), "Upsert");
        ChooseAsUser(Child<QComboBox>(destination, dest_names::kCbbUpdateKey), "ID");
        Click(PageButton(destination, wizard_names::kBtnNext));
    });
    // The source Orders table holds 3 rows, so the output must report a total of 3.
    EXPECT_EQ(test::ReportedTotal(memoLines), 3) << testing::PrintToString(memoLines);
    const std::vector<Strings> byTheWizard = Rows("DB2INST1", "ORDERS");
    ASSERT_EQ(byTheWizard.size(), 3u);
    EXPECT_EQ(byTheWizard[0], (Strings{"1", "Alice", "12.50"}));
    EXPECT_EQ(RunAgainByTheCommandLine("DB2INST1", "ORDERS"), byTheWizard);
    EXPECT_NE(commandLineLog.find("Total Convert Records: 3"), std::string::npos) << commandLineLog;
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only when the errors list is not empty.
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
}

TEST_F(WizardEndToEnd, QueryToTableWithDetectedDates) {
    RunWizard(MainCommand::QueryToTable, [](TConvertWizard& wizard) {
        // Get Fields must run before Next so that the query's columns are known to the field map
        // on the destination page.
        Child<QsciScintilla>(wizard.FirstPage(), source_names::kEdtSql).setText("select ID, Shipped from Shipments");
        Click(Child<QPushButton>(wizard.FirstPage(), source_names::kBtnGetFields));
        Click(PageButton(wizard.FirstPage(), wizard_names::kBtnNext));
        TWizardPage& destination = wizard.DestinationPage();
        ChooseAsUser(Child<QComboBox>(destination, dest_names::kCbbDestTable), "SHIPMENTS");
        const auto& grid = Child<QTableWidget>(destination, field_map_names::kGrdFields);
        // In the fields grid, column 2 holds the destination field and column 3 the format
        // detected for it; row 1 is Shipped, row 0 is ID, which gets no format.
        EXPECT_EQ(grid.item(1, 2)->text(), "SHIPPED");
        EXPECT_FALSE(grid.item(1, 3)->text().isEmpty()) << "the date column has a detected format";
        EXPECT_TRUE(grid.item(0, 3)->text().isEmpty());
        Click(PageButton(destination, wizard_names::kBtnNext));
    });
    EXPECT_EQ(test::ReportedTotal(memoLines), 2) << testing::PrintToString(memoLines);
    const std::vector<Strings> byTheWizard = Rows("DB2INST1", "SHIPMENTS");
    ASSERT_EQ(byTheWizard.size(), 2u);
    // Only the first ten characters, the date part, are compared, so the DATE value may come back
    // in a longer text form.
    EXPECT_EQ(byTheWizard[0][1].substr(0, 10), "2021-03-04");
    EXPECT_EQ(byTheWizard[1][1].substr(0, 10), "2022-11-30");
    EXPECT_EQ(RunAgainByTheCommandLine("DB2INST1", "SHIPMENTS"), byTheWizard);
    EXPECT_NE(commandLineLog.find("Total Convert Records: 2"), std::string::npos) << commandLineLog;
}

// A saved session of each kind, opened from the start dialog's link: the
// wizard opens at the summary with the file's settings, and Back shows the
// pages before it as the file left them.
struct SavedSession {
    std::string file;  // in tests/data/session
    int kind;          // the start dialog's link (ConvertKinds order)
    std::string description;  // the summary's text
    std::function<void(TConvertWizard&)> pagesBeforeTheSummary;  // shown by Back, from the summary on
};

// The destination page of the one-table sessions: ORDERS by "Upsert" on ID.
void ShowsTheSavedDestination(TConvertWizard& wizard) {
    // Precondition: the wizard is at its summary. Two Backs lead through the destination page to
    // the first page, where callers check the source side.
    Click(PageButton(wizard.SummaryPage(), wizard_names::kBtnBack));
    TWizardPage& destination = wizard.DestinationPage();
    ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&destination));
    EXPECT_EQ(Child<QComboBox>(destination, dest_names::kCbbDestTable).currentText(), "ORDERS");
    EXPECT_EQ(Child<QComboBox>(destination, dest_names::kCbbLoadType).currentText(), "Upsert");
    EXPECT_EQ(Child<QComboBox>(destination, dest_names::kCbbUpdateKey).currentText(), "ID");
    Click(PageButton(destination, wizard_names::kBtnBack));
    ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&wizard.FirstPage()));
}

Strings ColumnTexts(const QTableWidget& grid, int column) {
    // One text per row, top to bottom; every row of the given column is read.
    Strings texts;
    for (int row = 0; row < grid.rowCount(); ++row) texts.push_back(grid.item(row, column)->text().toStdString());
    return texts;
}

// The tables ticked in a source-set page's list, in the list's order.
Strings TickedTables(const TWizardPage& page) {
    const auto& list = Child<QTableWidget>(page, wizard_names::kGrdTableList);
    Strings ticked;
    for (int row = 0; row < list.rowCount(); ++row) {
        // Column 0 holds the tick box and column 1 the table's name.
        if (list.item(row, 0)->checkState() == Qt::Checked) ticked.push_back(list.item(row, 1)->text().toStdString());
    }
    return ticked;
}

TEST_F(WizardEndToEnd, SavedSessionsOpenAtTheirSummary) {
    // The tables the saved sessions name.
    bed.source.Execute("drop view dbo.BigOrders");
    bed.source.Execute("drop table dbo.Orders");
    Fixture source;
    source.AddTable("dbo", "Orders").Columns("ID int not null, Name nvarchar(50)").Row({1, "Alice"});
    source.AddTable("dbo", "Order Details").Columns("OrderID int not null, Quantity int").Row({1, 3});
    bed.source.Load(source);
    bed.target.Execute("drop view DB2INST1.ORDER_IDS");
    bed.target.Execute("drop table DB2INST1.ORDERS");
    Fixture target;
    target.AddTable("DB2INST1", "ORDERS").Columns("ID INTEGER NOT NULL, NAME VARCHAR(50)").PrimaryKey("ID");
    bed.target.Load(target);

    // Kind is the start dialog's link index: 0 is the one-table .uld, 1 the query .ulq, 2 Tables
    // To Tables (.ula) and 3 Similar Tables (.uls). The last two list the Order Details table,
    // whose name contains a space.
    const std::vector<SavedSession> cases = {
        {"saved.uld", 0, "From : DB: SourceDb, Table: dbo.Orders\nTo : DB: TARGETDB, Table: DB2INST1.ORDERS",
         [](TConvertWizard& wizard) {
             ShowsTheSavedDestination(wizard);
             EXPECT_EQ(Child<QComboBox>(wizard.FirstPage(), source_names::kCbbSourceTable).currentText(), "Orders");
         }},
        {"saved.ulq", 1,
         "From : select ID, Name\nfrom dbo.Orders\nwhere ID < 3;\nTo : DB: TARGETDB, Table: DB2INST1.ORDERS",
         [](TConvertWizard& wizard) {
             ShowsTheSavedDestination(wizard);
             EXPECT_EQ(Child<QsciScintilla>(wizard.FirstPage(), source_names::kEdtSql).text().toStdString(),
                       "select ID, Name\nfrom dbo.Orders\nwhere ID < 3;");
         }},
        {"saved.ula", 2,
         "From : dbo\nTo : DB2INST1\nImport Type : Append\nTables (2):\n  Orders -> ORDERS\n  Order Details -> To Be "
         "Created",
         [](TConvertWizard& wizard) {
             // A Tables To Tables session has an item map page at index 2, and its destination
             // page is a schema page with load-type radio buttons.
             Click(PageButton(wizard.SummaryPage(), wizard_names::kBtnBack));
             TWizardPage& map = *wizard.Pages()[2];
             ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&map));
             EXPECT_EQ(ColumnTexts(Child<QTableWidget>(map, item_map_names::kGrdTables), 2),
                       (Strings{"ORDERS", "To Be Created"}));
             Click(PageButton(map, wizard_names::kBtnBack));
             TWizardPage& destination = wizard.DestinationPage();
             ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&destination));
             EXPECT_TRUE(Child<QRadioButton>(destination, dest_set_names::kRbAppend).isChecked());
             Click(PageButton(destination, wizard_names::kBtnBack));
             ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&wizard.FirstPage()));
             // The ticked tables come in the list's order, so Order Details comes before Orders.
             EXPECT_EQ(TickedTables(wizard.FirstPage()), (Strings{"Order Details", "Orders"}));
         }},
        {"saved.uls", 3,
         "From : dbo\nTo : DB: TARGETDB, Table: DB2INST1.ORDERS\nLoad Type : Upsert\nTables (2):\n  Orders\n  Order "
         "Details",
         [](TConvertWizard& wizard) {
             ShowsTheSavedDestination(wizard);
             EXPECT_EQ(TickedTables(wizard.FirstPage()), (Strings{"Order Details", "Orders"}));
         }},
    };
    // Each file is copied into a temp folder so that the wizard opens and records the copy's path,
    // which FileName and the recent list are compared against.
    test::TempFolder copies;
    for (const SavedSession& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = copies.File(c.file);
        std::filesystem::copy_file(std::string(TABVANE_SESSION_DATA_DIR) + "/" + c.file, file,
                                   std::filesystem::copy_options::overwrite_existing);
        // Messages are cleared so that each case sees only what its own opening reported.
        bed.services.messages.clear();
        // Played shows that the wizard handler ran at all; without it, a wizard that never opened
        // would pass silently.
        bool played = false;
        bed.services.OnModal(wizard_names::kConvertWizardWindow, [&](QDialog&) {
            played = true;
            TConvertWizard& wizard = *launcher.wizard;
            ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&wizard.SummaryPage()));
            EXPECT_EQ(wizard.Host().windowTitle(), "Summary");
            EXPECT_EQ(wizard.Session().FileName(), file);
            const TWizardPage& summary = wizard.SummaryPage();
            // Each of the four files stores "Part" for the rows to convert and 7 errors to allow.
            EXPECT_EQ(Child<QComboBox>(summary, summary_names::kCbbConvertRows).currentText(), "Part");
            EXPECT_EQ(Child<QSpinBox>(summary, summary_names::kEdtErrorsToAllow).value(), 7);
            // Only Tables To Tables runs several tables at once; its file says 4.
            const auto* atOnce = summary.findChild<QSpinBox*>(summary_names::kEdtParallelItems);
            EXPECT_EQ(atOnce != nullptr, c.file == "saved.ula");
            if (atOnce) {
                EXPECT_EQ(atOnce->value(), 4);
            }
            EXPECT_EQ(Child<QPlainTextEdit>(summary, summary_names::kMemSummary).toPlainText().toStdString(),
                      c.description);
            c.pagesBeforeTheSummary(wizard);
            bed.services.confirmAnswer = false;
            // CloseAll runs while confirmAnswer is false, so any save question is answered No.
            wizard.CloseAll();
        });
        bed.services.OnModal("TStartTaskDlg", [&](QDialog& dialog) {
            // Emitting linkActivated acts as a click on the link of this session kind; the open
            // file dialog is then answered from fileAnswers.
            emit static_cast<TStartTaskDlg&>(dialog).SessionLink(c.kind).linkActivated("open");
        });
        // The next file dialog is answered with the copy's path.
        bed.services.fileAnswers.push_back(file);
        // ShowStartDialog returns only after both modal handlers have run: first the start dialog,
        // then the wizard.
        form->ShowStartDialog();
        EXPECT_TRUE(played);
        EXPECT_NE(TDebugHelper::GetLog().find("Load session file: " + file), std::string::npos);
        // The opened file must head the recent list of its own convert type.
        EXPECT_EQ(bed.App().SessionObjectFactory().RecentSessionFiles(launcher.wizard->Session().ConvertTypeOptions().ConvertType).front(), file);
        EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
    }
}

// Every table of the target outside one schema with its row count, as
// "SCHEMA.TABLE rows".
Strings TablesOutside(test::ServerEmulator& target, const std::string& schema) {
    // The query takes tables only (type 'T'), so views are not counted.
    const MetadataTable tables = target.Query("select tabschema, tabname from syscat.tables where type = 'T'");
    Strings found;
    for (std::size_t row = 0; row < tables.rows.size(); ++row) {
        const std::string owner = tables.Value(row, "TABSCHEMA");
        const std::string name = tables.Value(row, "TABNAME");
        if (owner == schema) continue;
        found.push_back(owner + "." + name + " " + std::to_string(target.RowCount(owner, name)));
    }
    // Sorting makes the list independent of catalog order, so two calls can be compared directly,
    // for example with "DB2INST1.ORDERS 0".
    std::sort(found.begin(), found.end());
    return found;
}

// A saved Tables To Tables session whose destination schema the target no
// longer has, opened at its summary and run: the user is told on opening,
// the summary names the session's schema and no row or table lands in any
// other schema: the run writes where the summary says.
TEST_F(WizardEndToEnd, ASavedSessionWhoseDestinationSchemaIsGoneWritesIntoNoOtherSchema) {
    test::TempFolder files;
    const std::string file = files.File("gone.ula");
    {
        // The session is written by hand and names a destination schema GONE that the target
        // lacks. It maps Orders to ORDERS with three fields.
        std::ofstream out(file);
        out << "[Load]\nConvertType=TableSetToTableSet\nSourceType=TableSet\nDestType=TableSet\n"
               "SourceSchema=dbo\nSelectedItems=Orders\nDestSchema=GONE\nLoadType=Append\n"
               "TableMaps=-1;Orders;ORDERS\n"
               "FieldsMaps=\"\"Orders=-1;ID;ID;;0|-1;Customer;CUSTOMER;;0|-1;Amount;AMOUNT;;0\"\"\n";
    }
    const Strings before = TablesOutside(bed.target, "GONE");
    // An empty DB2INST1.ORDERS is where a run that lost its schema could land; it must still be
    // listed with 0 rows after the run.
    ASSERT_NE(std::find(before.begin(), before.end(), "DB2INST1.ORDERS 0"), before.end());
    bool played = false;
    bed.services.OnModal(wizard_names::kConvertWizardWindow, [&](QDialog&) {
        played = true;
        TConvertWizard& wizard = *launcher.wizard;
        // Exactly one message is shown on opening, naming the missing schema.
        EXPECT_EQ(bed.services.messages, Strings{"Target DB Schema: \"GONE\" not exists."});
        ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&wizard.SummaryPage()));
        const std::string summary =
            Child<QPlainTextEdit>(wizard.SummaryPage(), summary_names::kMemSummary).toPlainText().toStdString();
        // The summary must still name GONE, not a schema taken from the connection.
        EXPECT_NE(summary.find("To : GONE\n"), std::string::npos) << summary;
        Click(PageButton(wizard.SummaryPage(), wizard_names::kBtnNext));
        ASSERT_TRUE(WaitUntil([&] { return !wizard.Configuration().Execute().Running(); }));
        // After the run the session's destination is still GONE.
        EXPECT_EQ(wizard.Session().DestSet().GetDestText(), "GONE") << "the run's destination is the summary's";
        bed.services.confirmAnswer = false;
        wizard.CloseAll();
    });
    bed.services.OnModal("TStartTaskDlg", [&](QDialog& dialog) {
        // Link 2 opens a Tables To Tables session.
        emit static_cast<TStartTaskDlg&>(dialog).SessionLink(2).linkActivated("open");
    });
    bed.services.fileAnswers.push_back(file);
    form->ShowStartDialog();
    EXPECT_TRUE(played);
    // Every table outside GONE keeps its row count, and no new table appears there.
    EXPECT_EQ(TablesOutside(bed.target, "GONE"), before) << "nothing was created or loaded in another schema";
    // The server makes a schema that a new table names (a server may also
    // refuse it, and the item then fails with the server's message).
    EXPECT_EQ(bed.target.RowCount("GONE", "ORDERS"), 3);
}

TEST_F(WizardEndToEnd, TablesToTablesFromScratchMatchesTheCommandLine) {
    Fixture source;
    // Order Details is added with two rows, so the three chosen tables hold 1, 2 and 3 rows, 6 in
    // all.
    source.AddTable("dbo", "Order Details").Columns("OrderID int not null, Qty int").Row({1, 2}).Row({3, 4});
    bed.source.Load(source);
    const std::vector<std::string> tables = {"Customers", "Order Details", "Orders"};
    std::vector<std::string> gridDestinations, gridStatuses, gridCounts;
    // The grid belongs to the wizard, which the launcher keeps after it closes, so the pointer
    // stays usable after RunWizard.
    QTableWidget* itemGrid = nullptr;
    RunWizard(MainCommand::TablesToTables, [&](TConvertWizard& wizard) {
        auto& list = Child<QTableWidget>(wizard.FirstPage(), wizard_names::kGrdTableList);
        for (int row = 0; row < list.rowCount(); ++row) {
            const std::string name = list.item(row, 1)->text().toStdString();
            const bool chosen = std::find(tables.begin(), tables.end(), name) != tables.end();
            list.item(row, 0)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        }
        Click(PageButton(wizard.FirstPage(), wizard_names::kBtnNext));
        // Replace is chosen on the schema page instead of the default load type.
        Click(Child<QRadioButton>(wizard.DestinationPage(), dest_set_names::kRbReplace));
        Click(PageButton(wizard.DestinationPage(), wizard_names::kBtnNext));
        TWizardPage& map = *wizard.Pages()[2];
        auto& grid = Child<QTableWidget>(map, item_map_names::kGrdTables);
        itemGrid = &grid;
        // Customers and Order Details have no target table yet, so they show "To Be Created";
        // Orders maps to the existing ORDERS.
        ASSERT_EQ(grid.rowCount(), 3);
        EXPECT_EQ(grid.item(0, 2)->text(), "To Be Created");
        EXPECT_EQ(grid.item(1, 2)->text(), "To Be Created");
        EXPECT_EQ(grid.item(2, 2)->text(), "ORDERS");
        // The handler is registered before the click that opens the field map dialog, because that
        // dialog is modal too.
        bed.services.OnModal(field_map_names::kMapFieldsDialog, [](QDialog& dialog) {
            Child<QTableWidget>(dialog, field_map_names::kGrdFields)
                .item(2, 0)
                ->setCheckState(Qt::Unchecked);  // Amount
            Click(Child<QPushButton>(dialog, field_map_names::kBtnOK));
        });
        // A click on column 3 of the Orders row opens that item's field map dialog.
        emit grid.cellClicked(2, 3);
        Click(PageButton(map, wizard_names::kBtnNext));
    }, [&](TConvertWizard& wizard) {
        bed.services.OnModal("TSessionSaveDlg", [&](QDialog& dialog) {
            // The name is typed without an extension; the saved file is expected as wizard.ula,
            // and the batch file is made with it.
            Type(Child<QLineEdit>(dialog, "edtSessionFile"), QString::fromStdString(bed.home.File("wizard")));
            Click(Child<QPushButton>(dialog, "btnSaveAndMakeBatchFile"));
        });
        Click(PageButton(wizard.ConvertPage(), run_names::kBtnSaveConfig));
    });
    ASSERT_TRUE(itemGrid);
    const std::string session = bed.home.File("wizard.ula");
    // The batch file is made for the session just saved, and saving is why Close asks nothing.
    EXPECT_EQ(bed.batchFiles.sessionFiles, Strings{session}) << "the batch file is made for the saved session";
    EXPECT_TRUE(bed.services.questions.empty()) << "a session just saved closes without asking";
    const QTableWidget& grid = *itemGrid;
    const TOutputDlg& runPage = launcher.wizard->ConvertPage();
    // For a set run the item grid takes the place of the batch progress bar.
    EXPECT_FALSE(Child<QProgressBar>(runPage, run_names::kPbBatch).isVisibleTo(&runPage))
        << "the item grid shows the items";
    // Column 2 holds the destination, column 4 the status and column 5 the row count.
    for (int row = 0; row < grid.rowCount(); ++row) {
        gridDestinations.push_back(grid.item(row, 2)->text().toStdString());
        gridStatuses.push_back(grid.item(row, 4)->text().toStdString());
        gridCounts.push_back(grid.item(row, 5)->text().toStdString());
    }
    EXPECT_EQ(gridStatuses, (Strings{"Success", "Success", "Success"})) << testing::PrintToString(memoLines);
    EXPECT_EQ(gridCounts, (Strings{"1", "2", "3"}));
    ASSERT_EQ(gridDestinations.size(), 3u);
    EXPECT_EQ(gridDestinations[2], "ORDERS");
    // After the run, the created tables' names replace "To Be Created" in the grid.
    for (const std::string& created : {gridDestinations[0], gridDestinations[1]}) {
        EXPECT_NE(created, "To Be Created");
        EXPECT_FALSE(created.empty());
    }
    std::vector<std::vector<Strings>> byTheWizard;
    for (const std::string& table : gridDestinations) byTheWizard.push_back(Rows("DB2INST1", table));
    // The unticked Amount field leaves the third column of each ORDERS row null.
    EXPECT_EQ(byTheWizard[2], (std::vector<Strings>{{"1", "Alice", "NULL"}, {"2", "Bob", "NULL"}, {"3", "Carol", "NULL"}}));
    EXPECT_EQ(byTheWizard[1], (std::vector<Strings>{{"1", "2"}, {"3", "4"}}));
    Strings summary;
    for (const std::string& line : memoLines) {
        // Only the totals lines are kept; the command line's log must contain each of them as
        // well.
        if (line.rfind("Total ", 0) == 0 || line.rfind("Succeeded ", 0) == 0 || line.rfind("Failed ", 0) == 0) {
            summary.push_back(line);
        }
    }
    EXPECT_EQ(summary, (Strings{"Total Convert Records: 6", "Total 3 tables", "Succeeded 3 tables",
                                "Failed (partly) 0 tables"}));

    // The saved session gets logon sections, and the target is put back as it was before the
    // wizard ran, so the command line must create both tables again and fill ORDERS.
    test::WriteEmulatorLogonSections(session, bed.home.File("run.log"), bed.home.File("run.sh"));
    for (const std::string& created : {gridDestinations[0], gridDestinations[1]}) {
        // The created name is quoted so that it is used exactly as stored, even with a space or
        // lower case.
        bed.target.Execute("drop table DB2INST1.\"" + created + "\"");
    }
    bed.target.Execute("delete from DB2INST1.ORDERS");
    RunByTheCommandLine(session);
    for (std::size_t i = 0; i < gridDestinations.size(); ++i) {
        EXPECT_EQ(Rows("DB2INST1", gridDestinations[i]), byTheWizard[i]) << gridDestinations[i];
    }
    for (const std::string& line : summary) EXPECT_NE(commandLineLog.find(line), std::string::npos) << line;
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
}

// The rows of a run page's list of tables, each as "table|dest|status|rows|rejected|message".
Strings RunItemRows(const QWidget& runPage) {
    // Column 5, the time, is left out because it changes from run to run; a missing item gives an
    // empty field, so a row looks like "Orders|ORDERS|Success|3|0|".
    const auto& list = Child<QTableWidget>(runPage, run_names::kGrdRunItems);
    Strings rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        std::string row;
        for (int c : {0, 1, 2, 3, 4, 6}) {
            const QTableWidgetItem* item = list.item(r, c);
            row += (c ? "|" : "") + (item ? item->text().toStdString() : std::string());
        }
        rows.push_back(row);
    }
    return rows;
}

// Ticks exactly the named tables on a source-set page.
void ChooseTables(TWizardPage& page, const Strings& tables) {
    // Every row is set, so any tick left from an earlier choice is removed.
    auto& list = Child<QTableWidget>(page, wizard_names::kGrdTableList);
    for (int row = 0; row < list.rowCount(); ++row) {
        const std::string name = list.item(row, 1)->text().toStdString();
        const bool chosen = std::find(tables.begin(), tables.end(), name) != tables.end();
        list.item(row, 0)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

TEST_F(WizardEndToEnd, SetRunShowsEachTable) {
    Fixture source;
    // The second note is longer than VARCHAR(5), so Notes ends with 1 row converted and 1
    // rejected.
    source.AddTable("dbo", "Notes").Columns("ID int not null, Note nvarchar(20)").Row({1, "short"}).Row({2, "far too long"});
    bed.source.Load(source);
    Fixture target;
    target.AddTable("DB2INST1", "NOTES").Columns("ID INTEGER NOT NULL, NOTE VARCHAR(5)");
    bed.target.Load(target);
    // The gate holds the first write on the target, so the test can read the page while the first
    // table is being converted.
    const std::shared_ptr<test::WriteGate> gate = bed.target.PauseAtWrite(1);
    Strings whileRunning;
    std::string lineWhileRunning, lineAtTheEnd, lineAllFailed;
    Strings atTheEnd, allFailed;
    std::string timeCell;
    bed.services.OnModal(wizard_names::kConvertWizardWindow, [&](QDialog&) {
        TConvertWizard& wizard = *launcher.wizard;
        ChooseTables(wizard.FirstPage(), {"Customers", "Notes", "Orders"});
        Click(PageButton(wizard.FirstPage(), wizard_names::kBtnNext));
        Click(Child<QRadioButton>(wizard.DestinationPage(), dest_set_names::kRbAppend));
        Click(PageButton(wizard.DestinationPage(), wizard_names::kBtnNext));
        Click(PageButton(*wizard.Pages()[2], wizard_names::kBtnNext));
        ASSERT_EQ(wizard.Host().CurrentPage(), static_cast<QWidget*>(&wizard.SummaryPage()));
        EXPECT_EQ(Child<QPlainTextEdit>(wizard.SummaryPage(), summary_names::kMemSummary).toPlainText().toStdString(),
                  "From : dbo\nTo : DB2INST1\nImport Type : Append\nTables (3):\n  Customers -> To Be Created\n"
                  "  Notes -> NOTES\n  Orders -> ORDERS");
        Click(PageButton(wizard.SummaryPage(), wizard_names::kBtnNext));
        const TOutputDlg& page = wizard.ConvertPage();
        // Once the run is held at the gate, events are processed so that the page shows everything
        // posted before the pause.
        ASSERT_TRUE(WaitUntil([&] { return gate->Arrived(); }));
        test::ProcessEvents();
        // While the run is held, only the table being converted has a row, with no destination yet
        // and the status Converting.
        whileRunning = RunItemRows(page);
        lineWhileRunning = Child<QLabel>(page, run_names::kLblRunItem).text().toStdString();
        gate->Release();
        ASSERT_TRUE(WaitUntil([&] { return !wizard.Configuration().Execute().Running(); }));
        atTheEnd = RunItemRows(page);
        lineAtTheEnd = Child<QLabel>(page, run_names::kLblRunItem).text().toStdString();
        // The time cell is checked apart from the other columns because its value changes from run
        // to run; it must have the hh:mm:ss form.
        timeCell = Child<QTableWidget>(page, run_names::kGrdRunItems).item(0, 5)->text().toStdString();
        EXPECT_TRUE(Child<QTableWidget>(page, run_names::kGrdRunItems).isVisibleTo(&page));

        // The same run once more, the destination schema unreadable: every
        // table fails, and the top of the page says so.
        test::Fault unreadable;
        // Metadata statements on the target now fail with a privilege error, so every table of the
        // second run fails.
        unreadable.kinds = {test::StatementKind::Metadata};
        unreadable.at = 0;
        unreadable.message = "SQL0551N The user does not hold the privilege.";
        bed.target.InjectFault(unreadable);
        // Back from the run page to the summary, then Next, runs the same session again on the
        // same page.
        Click(PageButton(page, wizard_names::kBtnBack));
        Click(PageButton(wizard.SummaryPage(), wizard_names::kBtnNext));
        ASSERT_TRUE(WaitUntil([&] { return !wizard.Configuration().Execute().Running(); }));
        allFailed = RunItemRows(page);
        lineAllFailed = Child<QLabel>(page, run_names::kLblRunItem).text().toStdString();
        // The fault is cleared before Close so that nothing later meets it.
        bed.target.ClearFaults();
        bed.services.confirmAnswer = false;
        Click(PageButton(page, run_names::kBtnClose));
    });
    form->Action(MainCommand::TablesToTables)->trigger();
    ASSERT_TRUE(launcher.wizard);

    ASSERT_EQ(whileRunning.size(), 1u) << testing::PrintToString(whileRunning);
    // Customers is first and has no destination yet while it is being converted.
    EXPECT_EQ(whileRunning[0].rfind("Customers||Converting|", 0), 0u) << whileRunning[0];
    EXPECT_EQ(lineWhileRunning, "Converting Customers: table 1 of 3");

    ASSERT_EQ(atTheEnd.size(), 3u) << testing::PrintToString(atTheEnd);
    EXPECT_EQ(atTheEnd[0].rfind("Customers|", 0), 0u) << atTheEnd[0];
    EXPECT_NE(atTheEnd[0].find("|Success|1|0|"), std::string::npos) << atTheEnd[0];
    EXPECT_EQ(atTheEnd[1].rfind("Notes|NOTES|Partly|1|1|Rejected rows are in ", 0), 0u) << atTheEnd[1];
    EXPECT_EQ(atTheEnd[2], "Orders|ORDERS|Success|3|0|");
    EXPECT_EQ(timeCell.size(), 8u) << "hh:mm:ss: " << timeCell;
    // 5 records are 1 from Customers, 1 from Notes and 3 from Orders.
    EXPECT_EQ(lineAtTheEnd, "Done: 3 of 3 tables, 2 succeeded, 1 partly, 0 failed; 5 records converted.");

    ASSERT_EQ(allFailed.size(), 3u) << testing::PrintToString(allFailed);
    for (const std::string& row : allFailed) {
        EXPECT_NE(row.find("|Failed|"), std::string::npos) << row;
        EXPECT_NE(row.find("SQL0551N"), std::string::npos) << "the reason shows in the row: " << row;
    }
    EXPECT_EQ(lineAllFailed,
              "Every table failed (3 of 3): nothing was converted; see each table's message below and the output.");
    // Failures show in the rows and in the top line only, not in an error box.
    EXPECT_TRUE(bed.services.errors.empty()) << "no box over the page: " << bed.services.errors.front();
}

TEST_F(WizardEndToEnd, FailedCreationKeepsToBeCreated) {
    // Every CREATE TABLE on the target is refused, so Customers, which has no table, fails, while
    // Orders loads into the existing ORDERS.
    test::Fault refused;
    refused.kinds = {test::StatementKind::CreateTable};
    refused.at = 0;
    refused.sqlState = "42501";
    refused.message = "SQL0551N The user does not have the privilege to perform operation CREATE TABLE.";
    bed.target.InjectFault(refused);
    QTableWidget* itemGrid = nullptr;
    RunWizard(MainCommand::TablesToTables, [&](TConvertWizard& wizard) {
        ChooseTables(wizard.FirstPage(), {"Customers", "Orders"});
        Click(PageButton(wizard.FirstPage(), wizard_names::kBtnNext));
        // The schema page is left at its default.
        Click(PageButton(wizard.DestinationPage(), wizard_names::kBtnNext));
        TWizardPage& map = *wizard.Pages()[2];
        itemGrid = &Child<QTableWidget>(map, item_map_names::kGrdTables);
        ASSERT_EQ(itemGrid->item(0, 2)->text(), "To Be Created");
        Click(PageButton(map, wizard_names::kBtnNext));
    }, [&](TConvertWizard& wizard) {
        // The run rows are read in afterRun, while the run page still shows them before Close.
        EXPECT_EQ(RunItemRows(wizard.ConvertPage())[1], "Orders|ORDERS|Success|3|0|");
        const std::string customers = RunItemRows(wizard.ConvertPage())[0];
        EXPECT_EQ(customers.rfind("Customers||Failed|", 0), 0u) << customers;
        EXPECT_NE(customers.find("CUSTOMERS"), std::string::npos) << "the row names the table: " << customers;
        EXPECT_NE(customers.find("SQL0551N"), std::string::npos) << "and the reason: " << customers;
    });
    ASSERT_TRUE(itemGrid);
    // A failed creation keeps "To Be Created" in the grid.
    EXPECT_EQ(itemGrid->item(0, 2)->text(), "To Be Created") << "no table of that name was made";
    EXPECT_EQ(itemGrid->item(1, 2)->text(), "ORDERS");
    // The session's item map keeps "To Be Created" too, so a later run of a saved session tries to
    // create the table again.
    const auto& map = dynamic_cast<TNToNItemMapOptions&>(launcher.wizard->Session().ItemMap());
    EXPECT_EQ(map.Items[0].DestName, "To Be Created") << "a session saved now makes the table next time";

    // The output must include a line that names the table that could not be created and gives the
    // server's reason.
    const auto said = std::find_if(memoLines.begin(), memoLines.end(), [](const std::string& line) {
        return line.find("could not be created") != std::string::npos;
    });
    ASSERT_NE(said, memoLines.end()) << testing::PrintToString(memoLines);
    EXPECT_NE(said->find("CUSTOMERS"), std::string::npos) << *said;
    EXPECT_NE(said->find("SQL0551N"), std::string::npos) << *said;
    const std::string log = TDebugHelper::GetLog();
    EXPECT_NE(log.find("The destination table CUSTOMERS could not be created: "), std::string::npos);
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "ORDERS"), 3);
}

TEST_F(WizardEndToEnd, SimilarTablesWithAFailingItem) {
    Fixture source;
    // Both source tables have an ID 1, and REGIONS has ID as its primary key, so West's row 1 is
    // rejected: the expected rows are Ann, Ben and Dan, 3 in all.
    source.AddTable("dbo", "East").Columns("ID int not null, Name nvarchar(20)").Row({1, "Ann"}).Row({2, "Ben"});
    source.AddTable("dbo", "West").Columns("ID int not null, Name nvarchar(20)").Row({1, "Cid"}).Row({3, "Dan"});
    bed.source.Load(source);
    Fixture target;
    target.AddTable("DB2INST1", "REGIONS").Columns("ID INTEGER NOT NULL, NAME VARCHAR(20)").PrimaryKey("ID");
    bed.target.Load(target);
    RunWizard(MainCommand::SimilarTablesToOneTable, [](TConvertWizard& wizard) {
        auto& list = Child<QTableWidget>(wizard.FirstPage(), wizard_names::kGrdTableList);
        for (int row = 0; row < list.rowCount(); ++row) {
            const QString name = list.item(row, 1)->text();
            list.item(row, 0)->setCheckState(name == "East" || name == "West" ? Qt::Checked : Qt::Unchecked);
        }
        Click(PageButton(wizard.FirstPage(), wizard_names::kBtnNext));
        ChooseAsUser(Child<QComboBox>(wizard.DestinationPage(), dest_names::kCbbDestTable), "REGIONS");
        Click(PageButton(wizard.DestinationPage(), wizard_names::kBtnNext));
    });
    const auto has = [this](const std::string& line) {
        return std::find(memoLines.begin(), memoLines.end(), line) != memoLines.end();
    };
    EXPECT_TRUE(has("Total 2 tables")) << testing::PrintToString(memoLines);
    EXPECT_TRUE(has("Failed (partly) 1 tables")) << testing::PrintToString(memoLines);
    const auto failedList = std::find(memoLines.begin(), memoLines.end(), "Failed (partly) tables:");
    ASSERT_NE(failedList, memoLines.end());
    // The line after the heading is checked to exist before it is read.
    ASSERT_NE(failedList + 1, memoLines.end());
    EXPECT_NE(failedList[1].find("West"), std::string::npos) << "the partly converted table is named";
    EXPECT_EQ(test::ReportedTotal(memoLines), 3);
    EXPECT_EQ(Rows("DB2INST1", "REGIONS"), (std::vector<Strings>{{"1", "Ann"}, {"2", "Ben"}, {"3", "Dan"}}));
    const TOutputDlg& page = launcher.wizard->ConvertPage();
    const auto& items = Child<QProgressBar>(page, run_names::kPbBatch);
    // The batch bar counts tables, not rows: 2 tables, both done.
    EXPECT_EQ(items.maximum(), 2);
    EXPECT_EQ(items.value(), 2) << "a partly converted item counts as done";
    const std::string itemsLine = Child<QLabel>(page, run_names::kLblBatchNotify).text().toStdString();
    // The elapsed time changes from run to run, so only the parts before and after it are checked.
    EXPECT_EQ(itemsLine.rfind("2 tables / 2 tables    Elapsed: ", 0), 0u) << itemsLine;
    EXPECT_NE(itemsLine.find("    Total Records: 3"), std::string::npos) << itemsLine;
    EXPECT_EQ(Child<QLabel>(page, run_names::kLblBatchPercent).text(), "100 %");
}

}  // namespace
}  // namespace tabvane
