// The windows over the real ODBC driver, PostgreSQL standing in for both
// servers: log on through the combined dialog, make the run script of a
// prepared Query To Table session with "Create Batch File", run the script
// as a process, and find the rows in the target; a Query To Table wizard
// run and stopped; a session saved from the wizard with its run script,
// which the program then runs.
#include "app/DBConvertApp.h"
#include "app/Tabvane.h"
#include "engine/ExitStatus.h"
#include "factory/AppSettings.h"
#include "log/ErrorWindow.h"
#include "platform/Process.h"
#include "session/ConvertSessionExecutor.h"
#include "support/TempFolder.h"
#include "support/postgres/PostgresAdmin.h"
#include "ui/BatchFileDialogs.h"
#include "ui/MDIPager.h"
#include "ui/MainForm.h"
#include "ui/QueryRowsModel.h"
#include "ui/SessionSaveDlg.h"
#include "ui/SqlForm.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/Fakes.h"
#include "ui/support/RecordingWindowServices.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tabvane {
namespace {

using test::Child;
using test::Click;
using test::Type;

// Both databases are dropped and created again in every SetUp, so each test starts from empty
// ones.
const char kSource[] = "tabvane_ui_source";
const char kTarget[] = "tabvane_ui_target";

// An INI-style session with CRLF line ends: a query over orders loaded into DB2INST1.ORDERS, with
// the three columns named in DestFields. DialogLogonWritesARunScriptThatRuns runs it through the
// created script.
const char kSession[] =
    "[Load]\r\n"
    "ConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\nSourceStoreType=\r\n"
    "Columns=\r\nSelectedColumnNames=\r\nMapColumns=0\r\n"
    "Sql=select id, name, amount from orders order by id\r\n"
    "DestSchema=DB2INST1\r\nDestTable=ORDERS\r\nLoadType=1\r\nSaveToSqlFile=\r\nSqlToSqlEncoding=\r\n"
    "DestFields=ID;;;|NAME;;;|AMOUNT;;;\r\n"
    "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\nErrorsToAllow=0\r\nLogFile=\r\n";

// Skips when no PostgreSQL server is found. Otherwise it maps both the SQL Server and DB2 sides to
// the server's ODBC template, recreates the two databases, fills 2500 source rows, creates the
// empty target table and writes the session file.
class MainWindowOnPostgres : public testing::Test {
protected:
    void SetUp() override {
        server_ = test::FindPostgresServer();
        if (!server_) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest -L pg)";
        // Both sides reach the server through the ODBC driver, in this
        // process and in the run script's.
        test::WriteAll(home_.DataHome() + "/tabvane/config.ini",
                       "[ODBC]\r\nSQLServer=" + server_->odbcTemplate + "\r\nDB2=" + server_->odbcTemplate + "\r\n");
        // Settings are loaded after config.ini is written, so the ODBC mapping is in effect for
        // the app.
        LoadAppSettings();
        // Errors shown by the program go to the recording services, so each test can expect
        // services_.errors to stay empty.
        SetErrorPresenter([this](const std::string& text) { services_.ShowError("Tabvane", text); });
        admin_.emplace(*server_);
        // Dropping first keeps a database left over from an earlier run from blocking the create.
        admin_->Run("postgres", {std::string("drop database if exists ") + kSource,
                           std::string("drop database if exists ") + kTarget,
                           std::string("create database ") + kSource, std::string("create database ") + kTarget});
        admin_->Run(kSource, {"create table orders (id integer, name varchar(60), amount numeric(12,2))",
                        "insert into orders select i, 'Customer ' || i, i * 1.25 from generate_series(1, 2500) i"});
        // The quoted upper-case names keep DB2-style case, since PostgreSQL folds unquoted names
        // to lower case.
        admin_->Run(kTarget, {"create schema \"DB2INST1\"",
                        "create table \"DB2INST1\".\"ORDERS\" (\"ID\" integer primary key, \"NAME\" varchar(60), "
                        "\"AMOUNT\" numeric(12,2))"});
        session_ = home_.File("orders.ulq");
        test::WriteAll(session_, kSession);
    }

    // Destroys the app instance that TTabvane::Instance made and resets the error presenter and
    // settings, so the next test starts from new ones.
    void TearDown() override {
        TApp::DestroyInstance();
        SetErrorPresenter(nullptr);
        SetAppSettings(AppSettings{});
    }

    // The pages filled with the server's values, connected, then "Ok".
    void AnswerLogon() {
        // The port is captured by value because the handler runs later, while the logon dialog is
        // shown modally.
        const std::string port = std::to_string(server_->port);
        services_.OnModal("TZIVeDILogonForm", [port](QDialog& dialog) {
            auto& logon = static_cast<TZIVeDILogonForm&>(dialog);
            QWidget& source = *logon.Tabs().widget(0);
            Type(Child<QLineEdit>(source, "edtServer"), "127.0.0.1");
            Type(Child<QLineEdit>(source, "edtPort"), QString::fromStdString(port));
            test::Choose(Child<QComboBox>(source, "cbbAuthentication"), "SQL Server Authentication");
            Type(Child<QLineEdit>(source, "edtUsername"), "postgres");
            Type(Child<QLineEdit>(source, "edtPassword"), "not checked");
            // The database box is editable, so its text is typed through its line edit.
            Type(*Child<QComboBox>(source, "cbbDatabase").lineEdit(), kSource);
            Click(Child<QPushButton>(source, "btnConnect"));
            QWidget& target = *logon.Tabs().widget(1);
            Type(Child<QLineEdit>(target, "edtDatabase"), kTarget);
            // TCPIP is chosen so that the hostname and port are shown and used.
            Click(Child<QRadioButton>(target, "rbTCPIP"));
            Type(Child<QLineEdit>(target, "edtHostname"), "127.0.0.1");
            Type(Child<QLineEdit>(target, "edtPort"), QString::fromStdString(port));
            Type(Child<QLineEdit>(target, "edtUsername"), "postgres");
            Type(Child<QLineEdit>(target, "edtPassword"), "not checked");
            Click(Child<QPushButton>(target, "btnConnect"));
            Click(Child<QPushButton>(dialog, "btnOk"));
        });
    }

    // A Query To Table wizard over the orders into ORDERS, walked to its
    // summary. (A table source reads with SQL Server's own statements, TOP
    // and bracketed names, which the stand-in server refuses.)
    std::unique_ptr<TConvertWizard> QueryToTableAtItsSummary(TDBConvertApp& app) {
        std::unique_ptr<TConvertWizard> wizard =
            TConvertWizard::New("QueryToTable", test::SessionFactory(app), services_);
        wizard->Host().show();
        Child<QsciScintilla>(wizard->FirstPage(), source_names::kEdtSql)
            .setText("select id, name, amount from orders order by id");
        // Fields are fetched from the query before Next, then the destination page gets ORDERS
        // chosen as a user would.
        Click(Child<QPushButton>(wizard->FirstPage(), source_names::kBtnGetFields));
        Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        test::ChooseAsUser(Child<QComboBox>(wizard->DestinationPage(), dest_names::kCbbDestTable), "ORDERS");
        Click(test::PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
        return wizard;
    }

    // server_ and admin_ are optional so SetUp can skip before anything connects; admin_ is only
    // emplaced once a server is found.
    test::TempHome home_;
    std::optional<test::PostgresServer> server_;
    std::optional<test::PostgresAdmin> admin_;
    std::string session_;
    test::RecordingWindowServices services_;
    test::RecordingLauncher launcher_;
    test::RecordingScheduler scheduler_;
};

// Logs on through the dialog and creates a run script for the prepared session. After logoff it
// runs the script as a process and checks the target rows, a sample row, the log's total and that
// the typed password text is absent.
TEST_F(MainWindowOnPostgres, DialogLogonWritesARunScriptThatRuns) {
    TDBConvertApp& app = TTabvane::Instance();
    // The script calls the tabvane executable built into TABVANE_BINARY_DIR.
    app.LogonBatchFileCreator().Program = std::string(std::getenv("TABVANE_BINARY_DIR")) + "/tabvane";
    TMainForm form({app, services_, launcher_, scheduler_, nullptr, nullptr});
    AnswerLogon();
    form.Action(MainCommand::Logon)->trigger();
    ASSERT_TRUE(form.IsLoggedOn()) << (services_.errors.empty() ? "" : services_.errors.front());

    services_.OnModal("TLogonBatchFileCreateDlg", [this](QDialog& dialog) {
        Type(Child<QLineEdit>(dialog, "edtSessionFile"), QString::fromStdString(session_));
        Type(Child<QLineEdit>(dialog, "edtLogFile"), QString::fromStdString(home_.File("orders.log")));
        Type(Child<QLineEdit>(dialog, "edtBatchFile"), QString::fromStdString(home_.File("orders.sh")));
        Click(Child<QPushButton>(dialog, "btnOk"));
    });
    form.Action(MainCommand::CreateBatchFile)->trigger();
    // Creating the batch file ends by opening the script through the services, so opened holding
    // just that path shows it was written.
    ASSERT_EQ(services_.opened, std::vector<std::string>{home_.File("orders.sh")}) << services_.messages.back();
    form.Action(MainCommand::Logoff)->trigger();

    const ProcessResult run = RunProcess({home_.File("orders.sh")});
    const std::string log = test::ReadAll(home_.File("orders.log"));
    EXPECT_EQ(run.exitCode, 0) << run.output << log;
    EXPECT_EQ(admin_->Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500");
    EXPECT_EQ(admin_->Scalar(kTarget, "select \"NAME\" || '|' || \"AMOUNT\" from \"DB2INST1\".\"ORDERS\" where \"ID\" = 2"),
              "Customer 2|2.50");
    EXPECT_NE(log.find("Total Convert Records: 2500"), std::string::npos) << log;
    // "not checked" is the text AnswerLogon typed as both passwords.
    EXPECT_EQ(log.find("not checked"), std::string::npos) << "no password in the log";
    EXPECT_TRUE(services_.errors.empty()) << services_.errors.front();
}

// The SQL window over the real driver: a query with its count, a
// statement the query path does not take (WITH) whose rows still show,
// and a script of updates with its affected total.
using SqlWindowOnPostgres = MainWindowOnPostgres;

// Runs a plain query, then a WITH statement and then an update script in the source SQL window,
// checking the path each takes and what it shows.
TEST_F(SqlWindowOnPostgres, QueryAndScriptPaths) {
    TDBConvertApp& app = TTabvane::Instance();
    TMainForm form({app, services_, launcher_, scheduler_, nullptr, nullptr});
    AnswerLogon();
    form.Action(MainCommand::Logon)->trigger();
    ASSERT_TRUE(form.IsLoggedOn()) << (services_.errors.empty() ? "" : services_.errors.front());
    form.Action(MainCommand::SourceSqlQuery)->trigger();
    ASSERT_EQ(form.Pager().Count(), 1);
    auto& sql = *qobject_cast<TSqlForm*>(form.Pager().Window(0)->widget());

    sql.SetSqlText("select id, name from orders where id <= 250 order by id");
    sql.Run();
    // A plain select goes through the query path. The grid holds only the first block of
    // kBlockRows rows until FetchAll loads all 250.
    EXPECT_EQ(sql.SqlRun().LastPath(), TSqlRun::Path::Query);
    ASSERT_TRUE(sql.GridShown()) << sql.InfoPane().toPlainText().toStdString();
    // The status starts with the record count followed by two spaces.
    EXPECT_EQ(sql.StatusText().rfind("250 record(s)  ", 0), 0u) << sql.StatusText();
    EXPECT_EQ(sql.Rows().rowCount(), TQueryRowsModel::kBlockRows) << "the first block";
    sql.Rows().FetchAll();
    EXPECT_EQ(sql.Rows().rowCount(), 250);
    EXPECT_EQ(sql.Rows().Value(249, 1), "Customer 250");

    sql.SetSqlText("with t as (select id from orders where id <= 5) select * from t");
    sql.Run();
    // The WITH statement goes through the script path but still shows its 5 rows in the grid.
    EXPECT_EQ(sql.SqlRun().LastPath(), TSqlRun::Path::Script);
    ASSERT_TRUE(sql.GridShown()) << sql.InfoPane().toPlainText().toStdString();
    EXPECT_EQ(sql.StatusText().rfind("5 record(s)  ", 0), 0u) << sql.StatusText();

    // The first three updates touch 1000, 1000 and 500 rows, 2500 in all. The fourth fails, and
    // the fifth must not run, which the zero-amount count below confirms.
    sql.SetSqlText("update orders set amount = amount where id <= 1000;\n"
                   "update orders set amount = amount where id > 1000 and id <= 2000;\n"
                   "update orders set amount = amount where id > 2000;\n"
                   "update no_such_table set x = 1;\n"
                   "update orders set amount = 0;");
    sql.Run();
    EXPECT_EQ(sql.SqlRun().LastPath(), TSqlRun::Path::Script);
    EXPECT_FALSE(sql.GridShown());
    const std::string pane = sql.InfoPane().toPlainText().toStdString();
    EXPECT_NE(pane.find("no_such_table"), std::string::npos) << pane;
    EXPECT_NE(pane.find("\n\n2500 Affected\n"), std::string::npos) << pane;
    EXPECT_EQ(admin_->Scalar(kSource, "select count(*) from orders where amount = 0"), "0") << "the script stopped";
    form.Action(MainCommand::Logoff)->trigger();
    EXPECT_TRUE(services_.errors.empty()) << services_.errors.front();
}


// A Query To Table wizard over the real driver, stopped as soon as its run
// started: the rows committed before the stop stay, and the page says so.
using WizardOnPostgres = MainWindowOnPostgres;

// Stop is pressed right after the run starts. Stopped must be reported twice, the reported total
// must equal the rows in the target, and the outcome must be Partly.
TEST_F(WizardOnPostgres, QueryToTableRunsAndStops) {
    // The server lists no schemas as DB2 does: the target's own schema is
    // found through the search path, as a DB2 user's current schema.
    admin_->Run("postgres", {std::string("alter database ") + kTarget + " set search_path = \"DB2INST1\""});
    TDBConvertApp& app = TTabvane::Instance();
    TMainForm form({app, services_, launcher_, scheduler_, nullptr, nullptr});
    AnswerLogon();
    form.Action(MainCommand::Logon)->trigger();
    ASSERT_TRUE(form.IsLoggedOn()) << (services_.errors.empty() ? "" : services_.errors.front());
    const std::unique_ptr<TConvertWizard> wizard = QueryToTableAtItsSummary(app);
    ASSERT_EQ(wizard->Host().CurrentPage(), static_cast<QWidget*>(&wizard->SummaryPage()))
        << testing::PrintToString(services_.messages);
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    Click(test::PageButton(wizard->ConvertPage(), run_names::kBtnStop));
    // The run may still be going after Stop is pressed, so the checks below wait until Running
    // turns false.
    ASSERT_TRUE(test::WaitUntil([&] { return !wizard->Configuration().Execute().Running(); }));

    const std::vector<std::string> output = test::OutputLines(wizard->ConvertPage());
    EXPECT_EQ(std::count(output.begin(), output.end(), "Stopped"), 2) << testing::PrintToString(output);
    const int reported = test::ReportedTotal(output);
    ASSERT_GE(reported, 0) << testing::PrintToString(output);
    // Rows committed before the stop stay in the target, so the count matches the reported total.
    EXPECT_EQ(admin_->Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), std::to_string(reported));
    EXPECT_EQ(wizard->Configuration().Execute().Executor().Outcome(), ExitStatus::Partly);
    EXPECT_TRUE(services_.errors.empty()) << services_.errors.front();
}

// A one-table session built in the wizard over the real driver, run
// there, then saved with "Save && Make Batch File": the program run from
// that script converts the same rows (exit 0), and a row the target rejects
// makes it end with exit 2.
using SessionsOnPostgres = MainWindowOnPostgres;

// Runs a full wizard conversion, saves the session with its run script, then runs the script
// twice: once on an empty target and once with a conflicting row already present.
TEST_F(SessionsOnPostgres, SavedFromTheWindowRunsInTheExecutable) {
    admin_->Run("postgres", {std::string("alter database ") + kTarget + " set search_path = \"DB2INST1\""});
    TDBConvertApp& app = TTabvane::Instance();
    app.LogonBatchFileCreator().Program = std::string(std::getenv("TABVANE_BINARY_DIR")) + "/tabvane";
    TMainForm form({app, services_, launcher_, scheduler_, nullptr, nullptr});
    TSessionSaveUI saveUI(services_);
    app.SessionManager().SetUI(&saveUI);
    app.SessionManager().SetBatchFileMaker(&form.BatchFileDialogs());
    // The destructor clears the session manager's UI and batch maker whenever this scope ends,
    // early ASSERT returns included. Declared after form and saveUI, it is destroyed before them,
    // so the pointers are cleared first.
    struct Uninstall {
        TDBConvertApp& app;
        ~Uninstall() {
            app.SessionManager().SetUI(nullptr);
            app.SessionManager().SetBatchFileMaker(nullptr);
        }
    } uninstall{app};
    AnswerLogon();
    form.Action(MainCommand::Logon)->trigger();
    ASSERT_TRUE(form.IsLoggedOn()) << (services_.errors.empty() ? "" : services_.errors.front());

    std::unique_ptr<TConvertWizard> wizard = QueryToTableAtItsSummary(app);
    ASSERT_EQ(wizard->Host().CurrentPage(), static_cast<QWidget*>(&wizard->SummaryPage()))
        << testing::PrintToString(services_.messages);
    // The summary's errors-to-allow value is set to 5 before the run.
    Child<QSpinBox>(wizard->SummaryPage(), summary_names::kEdtErrorsToAllow).setValue(5);
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    ASSERT_TRUE(test::WaitUntil([&] { return !wizard->Configuration().Execute().Running(); }));
    const int byTheWindow = test::ReportedTotal(test::OutputLines(wizard->ConvertPage()));
    EXPECT_EQ(byTheWindow, 2500);
    EXPECT_EQ(admin_->Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500");

    const std::string session = home_.File("orders.ulq");
    const std::string script = home_.File("orders.sh");
    const std::string log = home_.File("orders.log");
    services_.OnModal("TSessionSaveDlg", [this](QDialog& dialog) {
        // The name is typed without an extension; the batch dialog then expects orders.ulq, so
        // saving adds the extension.
        Type(Child<QLineEdit>(dialog, "edtSessionFile"), QString::fromStdString(home_.File("orders")));
        Click(Child<QPushButton>(dialog, "btnSaveAndMakeBatchFile"));
    });
    services_.OnModal("TLogonBatchFileCreateDlg", [&](QDialog& dialog) {
        EXPECT_EQ(test::Text(Child<QLineEdit>(dialog, "edtSessionFile")), session);
        Type(Child<QLineEdit>(dialog, "edtLogFile"), QString::fromStdString(log));
        Type(Child<QLineEdit>(dialog, "edtBatchFile"), QString::fromStdString(script));
        Click(Child<QPushButton>(dialog, "btnOk"));
    });
    Click(test::PageButton(wizard->ConvertPage(), run_names::kBtnSaveConfig));
    ASSERT_EQ(services_.opened, std::vector<std::string>{script}) << testing::PrintToString(services_.messages);
    // If closing asked about unsaved changes, the answer would be no; the empty question list
    // shows the saved session counted as unchanged.
    services_.confirmAnswer = false;
    Click(test::PageButton(wizard->ConvertPage(), run_names::kBtnClose));
    EXPECT_TRUE(services_.questions.empty()) << "the saved session is unchanged: " << services_.questions.front();
    // The wizard is destroyed before logoff.
    wizard.reset();
    form.Action(MainCommand::Logoff)->trigger();

    struct Run {
        const char* name;
        std::vector<std::string> before;  // statements on the target first
        int exitCode;
        const char* rows;
    };
    const Run runs[] = {
        {"a clean target", {"delete from \"DB2INST1\".\"ORDERS\""}, 0, "2500"},
        {"a row the target rejects",
         {"delete from \"DB2INST1\".\"ORDERS\"",
          "insert into \"DB2INST1\".\"ORDERS\" values (7, 'already there', 0)"},
         2, "2500"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // The target is prepared for each run with that run's statements.
        admin_->Run(kTarget, run.before);
        const ProcessResult result = RunProcess({script});
        const std::string written = test::ReadAll(log);
        EXPECT_EQ(result.exitCode, run.exitCode) << result.output << written;
        // In the second run id 7 is already there, so its row is rejected: 2499 inserted plus the
        // existing one still make 2500, and the exit code is 2.
        EXPECT_EQ(admin_->Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), run.rows);
    }
    // Row 7 keeps its own name, so the script's row for id 7 did not replace it.
    EXPECT_EQ(admin_->Scalar(kTarget, "select \"NAME\" from \"DB2INST1\".\"ORDERS\" where \"ID\" = 7"),
              "already there");
    // The log written by the last run still reports 2500 records converted.
    EXPECT_NE(test::ReadAll(log).find("Total Convert Records: 2500"), std::string::npos) << test::ReadAll(log);
    EXPECT_TRUE(services_.errors.empty()) << services_.errors.front();
}

}  // namespace
}  // namespace tabvane
