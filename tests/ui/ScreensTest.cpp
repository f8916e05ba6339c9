// The screenshots of the windows (scripts/ui-screenshots.sh): each test
// shows one window in a realistic state under Xvfb and saves the screen
// around it as <TABVANE_SCREENSHOTS>/<name>.png.
#include "app/DBConvertApp.h"
#include "db/DBObjectFactory.h"
#include "factory/AppSettings.h"
#include "platform/Process.h"
#include "schema/TableCreator.h"
#include "support/emulator/Fixture.h"
#include "ui/CreateTableDlg.h"
#include "ui/LogonBatchFileCreateDlg.h"
#include "ui/QtUIServices.h"
#include "ui/SessionSaveDlg.h"
#include "ui/SqlForm.h"
#include "ui/StartTaskDlg.h"
#include "ui/TextDialogs.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/Widgets.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/WindowTexts.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/DestSetNames.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;

// Shows the window, lets it paint, and saves the part of the screen it
// covers (with a margin) with ImageMagick's "import".
void SaveScreenshot(QWidget& window, const std::string& name) {
    // ASSERT_NE in a void helper returns from the helper only, so a test run without the variable
    // fails here without saving anything.
    const char* folder = std::getenv("TABVANE_SCREENSHOTS");
    ASSERT_NE(folder, nullptr) << "run through scripts/ui-screenshots.sh";
    // Showing, raising and activating put the window on top, so no other window covers the cropped
    // area.
    window.show();
    window.raise();
    window.activateWindow();
    // Twenty rounds of event processing with 25 ms sleeps give the window about half a second to
    // lay out and paint before the capture.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    // The frame, which includes the window decoration, is grown by 12 pixels on each side and
    // clipped to the screen, so a 900x600 frame at (40, 40) is cut as 924x624 at (28, 28).
    const QRect frame = window.frameGeometry().adjusted(-12, -12, 12, 12).intersected(window.screen()->geometry());
    // The crop is written as WIDTHxHEIGHT+X+Y, the geometry form ImageMagick expects.
    const std::string crop = std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + "+" +
                             std::to_string(frame.x()) + "+" + std::to_string(frame.y());
    const std::string file = std::string(folder) + "/" + name + ".png";
    // Grabs the whole root window, crops it, and +repage drops the crop's offset so the saved
    // image starts at 0,0; a non-zero exit code fails the test with the tool's output.
    const ProcessResult saved = RunProcess({"import", "-window", "root", "-crop", crop, "+repage", file});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
}

// Saves the part of the screen the window covers as it is now, with
// whatever shows over it (a message box), without raising the window.
void SaveScreenshotOfArea(const QWidget& window, const std::string& name) {
    // Unlike SaveScreenshot, the window is neither shown nor raised and no margin is added, so a
    // modal box over it stays in the shot.
    const char* folder = std::getenv("TABVANE_SCREENSHOTS");
    ASSERT_NE(folder, nullptr) << "run through scripts/ui-screenshots.sh";
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    const QRect frame = window.frameGeometry().intersected(window.screen()->geometry());
    const std::string crop = std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + "+" +
                             std::to_string(frame.x()) + "+" + std::to_string(frame.y());
    const std::string file = std::string(folder) + "/" + name + ".png";
    const ProcessResult saved = RunProcess({"import", "-window", "root", "-crop", crop, "+repage", file});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
}

// adjustSize runs first so the width and height used for centring are the laid-out size; a 600x400
// dialog on a 1920x1080 screen goes to (660, 340).
void CenterOnScreen(QWidget& window) {
    window.adjustSize();
    const QRect screen = QApplication::primaryScreen()->geometry();
    window.move(screen.center() - QPoint(window.width() / 2, window.height() / 2));
}

class Screens : public testing::Test {
protected:
    // An SQL window of a side, titled, that has run its text.
    void ShootSqlWindow(bool source, const char* title, const std::string& sql, const std::string& name) {
        bed.ConnectBothSides();
        TSqlForm form(bed.services);
        form.setWindowTitle(title);
        form.SetObjectFactory(source ? bed.Source() : bed.Dest());
        form.SetSqlText(sql);
        form.resize(900, 560);
        form.move(40, 40);
        form.Run();
        SaveScreenshot(form, name);
    }

    test::WindowTestBed bed;
};

TEST_F(Screens, LogonSource) {
    // The logon form gets both sides' factories; tab 0 is filled with SQL Server details and
    // connected before the shot.
    TZIVeDILogonForm dialog(bed.Source(), bed.Dest(), bed.services);
    CenterOnScreen(dialog);
    dialog.show();
    test::WindowTestBed::FillSqlServerPage(*dialog.Tabs().widget(0));
    Click(Child<QPushButton>(*dialog.Tabs().widget(0), "btnConnect"));
    SaveScreenshot(dialog, "logon-source");
}

TEST_F(Screens, LogonTarget) {
    TZIVeDILogonForm dialog(bed.Source(), bed.Dest(), bed.services);
    CenterOnScreen(dialog);
    dialog.show();  // each showing refreshes the status: the attempt comes after
    dialog.Tabs().setCurrentIndex(1);
    test::WindowTestBed::FillDb2Page(*dialog.Tabs().widget(1));
    test::Type(Child<QLineEdit>(*dialog.Tabs().widget(1), "edtPassword"), "wrong");
    // The failure is armed before Connect is clicked, so the attempt on the second tab fails and
    // the form shows the driver's message.
    bed.target.FailConnect("[IBM][CLI Driver] SQL30082N  Security processing failed with reason \"24\"");
    Click(Child<QPushButton>(*dialog.Tabs().widget(1), "btnConnect"));
    SaveScreenshot(dialog, "logon-target");
}

TEST_F(Screens, MainWindow) {
    // The main form is logged on and its tree fully expanded, so the shot shows a selected object
    // among open branches.
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    form->View(true).SelectObject(false, "Orders");
    form->View(true).Tree().expandAll();
    form->resize(1100, 700);
    form->move(20, 20);
    SaveScreenshot(*form, "main-window");
}

TEST_F(Screens, StartDialog) {
    // The lister gives the QueryToTable type one recent session file and every other type none.
    TStartTaskDlg dialog([](const std::string& type) {
        return type == "QueryToTable" ? std::vector<std::string>{"/home/dba/sessions/orders.ulq"}
                                      : std::vector<std::string>{};
    });
    CenterOnScreen(dialog);
    SaveScreenshot(dialog, "start-dialog");
}

TEST_F(Screens, DatabaseInformation) {
    bed.ConnectBothSides();
    // The information dialog reads both sides' database information after connecting and has no
    // parent window.
    auto dialog = NewDatabaseInformationDlg(bed.App().GetSourceDBInfo(), bed.App().GetDestDBInfo(), nullptr);
    CenterOnScreen(*dialog);
    SaveScreenshot(*dialog, "database-information");
}

TEST_F(Screens, BatchFile) {
    bed.ConnectBothSides();
    // The batch file dialog gets the logon batch file creator, the scheduler and the UI services,
    // with a session file set before the shot.
    TLogonBatchFileCreateDlg dialog(bed.App().LogonBatchFileCreator(), bed.scheduler, bed.services);
    dialog.SetSessionFile("/home/dba/sessions/orders.ulq");
    CenterOnScreen(dialog);
    SaveScreenshot(dialog, "batch-file");
}

TEST_F(Screens, SaveSession) {
    // The four fields give the file, the filter, the extension and the title the save dialog
    // shows.
    TSessionSaveDlg dialog({"/home/dba/sessions/orders.uld", "Import Table Session File (*.uld)|*.uld", "uld",
                            "Save Session (From : dbo.Orders  To : DB2INST1.ORDERS)"},
                           bed.services);
    CenterOnScreen(dialog);
    SaveScreenshot(dialog, "save-session");
}

TEST_F(Screens, SqlGrid) {
    ShootSqlWindow(true, "Source SQL Server: Query",
                   "-- the larger orders\nselect ID, Customer, Amount\nfrom Orders\nwhere Amount > 5",
                   "sql-grid");
}

// Adds a row with a null name, one with an empty name and one with the text NULL, so the grid's
// display of the three can be told apart in the shot.
TEST_F(Screens, SqlNulls) {
    bed.source.Execute("insert into Customers values (2, null)");
    bed.source.Execute("insert into Customers values (3, '')");
    bed.source.Execute("insert into Customers values (4, 'NULL')");
    ShootSqlWindow(true, "Source SQL Server: Query",
                   "-- 2 has no name, 3 an empty one, 4 the text NULL\nselect ID, Name from Customers order by ID",
                   "sql-nulls");
}

TEST_F(Screens, DropQuestion) {
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    form->resize(1000, 640);
    form->move(20, 20);
    form->show();
    // Tab 1 of the objects tabs is shown, its tree expanded, and OLD_ORDERS selected before the
    // question is asked.
    Child<QTabWidget>(*form, "pcObjects").setCurrentIndex(1);
    form->View(false).Tree().expandAll();
    form->View(false).SelectObject(false, "OLD_ORDERS");
    QtUIServices desktop;
    // ConfirmIrreversible blocks in the message box's own event loop, so the shot and the answer
    // are given by a timer that fires inside that loop 300 ms later.
    QTimer::singleShot(300, [&form] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_TRUE here only leaves the lambda; without a box the test fails and the shot is
        // not taken.
        ASSERT_TRUE(box);
        SaveScreenshotOfArea(*form, "drop-question");
        // Rejecting the box answers no, which the check below expects as false.
        box->reject();
    });
    EXPECT_FALSE(desktop.ConfirmIrreversible(DropTableQuestion("DB2INST1", "OLD_ORDERS")));
}

TEST_F(Screens, SqlError) {
    // Only the middle statement names OLD_ORDER rather than OLD_ORDERS, giving the window an error
    // to show between two other inserts.
    ShootSqlWindow(false, "Target DB2: Query",
                   "insert into OLD_ORDERS values (2, 'second');\n"
                   "insert into OLD_ORDER values (3, 'third');\n"
                   "insert into OLD_ORDERS values (4, 'fourth');",
                   "sql-error");
}

class CreateTableScreens : public Screens {
protected:
    // bed belongs to the base and is built before the members, so dialog's initializer can use its
    // services; creator is declared before dialog and is built first too.
    CreateTableScreens() {
        bed.ConnectBothSides();
        // The DB2 creator runs its statements through the destination's executor.
        creator->SetExecutor(&bed.Dest().GetSqlExecutor());
        dialog.SetCreator(*creator);
        dialog.SetSchemas();
        // The definition gives five columns with their types; ID is not null, primary key and
        // identity, Amount has a default and Customer has an index.
        TTableInfo definition;
        definition.SchemaName = "DB2INST1";
        definition.TableName = "customer orders";
        definition.FieldNames = {"ID", "Customer", "Amount", "Ordered", "Note"};
        definition.FieldTypes.Set("ID", "integer");
        definition.FieldTypes.Set("Customer", "varchar(40)");
        definition.FieldTypes.Set("Amount", "decimal(10, 2)");
        definition.FieldTypes.Set("Ordered", "timestamp");
        definition.FieldTypes.Set("Note", "clob");
        definition.NotNulls.SetFlag("ID", true);
        definition.PrimaryKeys.SetFlag("ID", true);
        definition.Identities.SetFlag("ID", true);
        definition.DefaultValues.Set("Amount", "0");
        definition.Indexes.Set("IX_CUSTOMER", "Customer");
        dialog.LoadTableInfo(definition);
        CenterOnScreen(dialog);
    }
    std::unique_ptr<TTableCreator> creator = NewTableCreator("DB2");
    TCreateTableDlg dialog{bed.services, &bed.Dest().GetDictionary()};
};

TEST_F(CreateTableScreens, Form) {
    // Row 1 selected is the second column, Customer, so the shot shows a highlighted row.
    dialog.ColumnsGrid().selectRow(1);
    SaveScreenshot(dialog, "create-table-form");
}

TEST_F(CreateTableScreens, Sql) {
    dialog.ViewSql();
    SaveScreenshot(dialog, "create-table-sql");
}

TEST_F(CreateTableScreens, SqlMessage) {
    dialog.show();
    // The handler is registered before Ok, so the modal message box opened by the refused CREATE
    // is centred, shot and rejected without blocking the test.
    bed.services.OnModal("TSqlMessageForm", [](QDialog& message) {
        const QRect screen = QApplication::primaryScreen()->geometry();
        message.move(screen.center() - QPoint(message.width() / 2, message.height() / 2));
        SaveScreenshot(message, "sql-message");
        message.reject();
    });
    dialog.TableNameBox().setText("ORDERS");  // exists: the CREATE is refused
    dialog.Ok();
}


// The pages of a one-table wizard, walked as a user walks them: a source
// of 2,000 rows beside the test bed's tables.
class WizardScreens : public testing::Test {
protected:
    WizardScreens() {
        test::Fixture source;
        source.AddTable("dbo", "OrderLines")
            .Columns("LineID int not null, OrderID int, Product nvarchar(30), Quantity int, Shipped nvarchar(20)")
            .Rows(2000, [](int i) {
                // LineID counts up from 0, OrderID gives four lines to each order, Product cycles
                // through 37 names, Quantity runs 1 to 9, and Shipped is text whose month digit
                // comes from 1 + i % 9 and whose day ends in i % 10.
                return std::vector<test::FixtureValue>{i, 1000 + i / 4, "Product " + std::to_string(i % 37),
                                                       1 + i % 9, "2024-0" + std::to_string(1 + i % 9) + "-1" +
                                                                      std::to_string(i % 10)};
            });
        bed.source.Load(source);
        test::Fixture target;
        // The target column SHIPPED is a DATE and LINEID its primary key, which the Upsert shot
        // chooses as its update key.
        target.AddTable("DB2INST1", "ORDERLINES")
            .Columns("LINEID INTEGER NOT NULL, ORDERID INTEGER, PRODUCT VARCHAR(30), QUANTITY INTEGER, SHIPPED DATE")
            .PrimaryKey("LINEID");
        bed.target.Load(target);
    }
    // The host is centred before it is shown, using its current size.
    void Open(const char* convertType) {
        wizard = test::NewWizard(bed, convertType);
        const QRect screen = QApplication::primaryScreen()->geometry();
        wizard->Host().move(screen.center() - QPoint(wizard->Host().width() / 2, wizard->Host().height() / 2));
        wizard->Host().show();
    }
    void OpenOnOrderLines() {
        Open("TableToTable");
        test::ChooseAsUser(Child<QComboBox>(wizard->FirstPage(), source_names::kCbbSourceTable), "OrderLines");
    }
    void ToSummary() {
        OpenOnOrderLines();
        Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        Click(test::PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
    }
    // The ASSERT returns only from this helper, so a run that never ends fails the test while it
    // goes on.
    void WaitForTheRun() {
        ASSERT_TRUE(test::WaitUntil([this] { return !wizard->ConvertPage().Running(); }));
    }

    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> wizard;
};

TEST_F(WizardScreens, SourceTable) {
    OpenOnOrderLines();
    SaveScreenshot(wizard->Host(), "wizard-source-table");
}

TEST_F(WizardScreens, SourceQuery) {
    Open("QueryToTable");
    // The query is typed straight into the SQL editor and Get Fields is clicked, so the page shows
    // the fields read from it.
    Child<QsciScintilla>(wizard->FirstPage(), source_names::kEdtSql)
        .setText("select ID, Customer, Amount\nfrom dbo.Orders\nwhere Amount > 5");
    Click(Child<QPushButton>(wizard->FirstPage(), source_names::kBtnGetFields));
    SaveScreenshot(wizard->Host(), "wizard-source-query");
}

TEST_F(WizardScreens, Destination) {
    OpenOnOrderLines();
    Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
    // Upsert is chosen first, then LINEID as its update key.
    test::ChooseAsUser(Child<QComboBox>(wizard->DestinationPage(), dest_names::kCbbLoadType), "Upsert");
    test::ChooseAsUser(Child<QComboBox>(wizard->DestinationPage(), dest_names::kCbbUpdateKey), "LINEID");
    SaveScreenshot(wizard->Host(), "wizard-destination");
}

TEST_F(WizardScreens, Summary) {
    ToSummary();
    SaveScreenshot(wizard->Host(), "wizard-summary");
}

TEST_F(WizardScreens, RunDone) {
    ToSummary();
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    WaitForTheRun();
    SaveScreenshot(wizard->Host(), "wizard-run-done");
}

TEST_F(WizardScreens, RunStopped) {
    ToSummary();
    const std::shared_ptr<test::WriteGate> gate =
        bed.target.PauseAtWrite(2);  // the second statement: records 1001 to 2000
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    ASSERT_TRUE(test::WaitUntil([&] { return gate->Arrived(); }));
    // Stop is clicked while the second statement is held and the gate released after it, so the
    // run ends stopped with the first statement's rows.
    Click(test::PageButton(wizard->ConvertPage(), run_names::kBtnStop));
    gate->Release();
    WaitForTheRun();
    SaveScreenshot(wizard->Host(), "wizard-run-stopped");
}

// The pages of the set wizards: the test bed's tables and two similar
// tables of regions.
class SetWizardScreens : public WizardScreens {
protected:
    SetWizardScreens() {
        test::Fixture source;
        // Two tables with the same columns, each of one row, which RunItems sends into the one
        // REGIONS target table.
        source.AddTable("dbo", "RegionsEast").Columns("Code char(2), Name nvarchar(30)").Row({"NE", "North East"});
        source.AddTable("dbo", "RegionsWest").Columns("Code char(2), Name nvarchar(30)").Row({"NW", "North West"});
        bed.source.Load(source);
        test::Fixture target;
        target.AddTable("DB2INST1", "REGIONS").Columns("CODE CHAR(2), NAME VARCHAR(30)");
        bed.target.Load(target);
    }
    // Column 1 holds each table's name and column 0 its tick; every row not named is unticked.
    void TickOnly(const std::vector<QString>& names) {
        auto& list = Child<QTableWidget>(wizard->FirstPage(), wizard_names::kGrdTableList);
        for (int row = 0; row < list.rowCount(); ++row) {
            const bool ticked = std::find(names.begin(), names.end(), list.item(row, 1)->text()) != names.end();
            list.item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    void ToItemMap() {
        Open("TableSetToTableSet");
        TickOnly({"Customers", "OrderLines", "Orders"});
        Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        Click(test::PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
    }
    // The item map is the third page of the set wizard.
    QTableWidget& ItemGrid() const { return Child<QTableWidget>(*wizard->Pages()[2], item_map_names::kGrdTables); }
};

TEST_F(SetWizardScreens, SourceSet) {
    Open("TableSetToTableSet");
    TickOnly({"Customers", "OrderLines", "Orders"});
    SaveScreenshot(wizard->Host(), "wizard-source-set");
}

TEST_F(SetWizardScreens, DestinationSet) {
    Open("TableSetToTableSet");
    Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
    SaveScreenshot(wizard->Host(), "wizard-destination-set");
}

TEST_F(SetWizardScreens, ItemMap) {
    ToItemMap();
    SaveScreenshot(wizard->Host(), "wizard-item-map");
}

TEST_F(SetWizardScreens, MapFields) {
    ToItemMap();
    bed.services.OnModal(field_map_names::kMapFieldsDialog, [](QDialog& dialog) {
        CenterOnScreen(dialog);
        SaveScreenshot(dialog, "map-fields");
        dialog.reject();
    });
    // The cell click is emitted directly on the item grid; the handler above catches the modal
    // dialog it opens, centres it, shoots it and closes it.
    emit ItemGrid().cellClicked(1, 3);
}

// Tables To Tables over three tables: one is created, one rejects a row,
// one cannot be made.
class SetRunScreens : public SetWizardScreens {
protected:
    SetRunScreens() {
        test::Fixture source;
        // The second Notes row is longer than the target's VARCHAR(5), so it is rejected while the
        // first row goes in.
        source.AddTable("dbo", "Notes").Columns("ID int not null, Note nvarchar(20)").Row({1, "short"}).Row({2, "far too long"});
        source.AddTable("dbo", "Archive").Columns("ID int not null").Row({1});
        bed.source.Load(source);
        test::Fixture target;
        target.AddTable("DB2INST1", "NOTES").Columns("ID INTEGER NOT NULL, NOTE VARCHAR(5)");
        bed.target.Load(target);
        // The fault refuses the CREATE TABLE whose text contains ARCHIVE, so Archive is the table
        // that cannot be made.
        test::Fault refused;
        refused.kinds = {test::StatementKind::CreateTable};
        refused.textContains = "ARCHIVE";
        refused.at = 0;
        refused.sqlState = "42501";
        refused.message = "SQL0551N  \"ETL\" does not have the required authorization or privilege to perform "
                          "operation \"CREATE TABLE\" on object \"DB2INST1.ARCHIVE\".";
        bed.target.InjectFault(refused);
        Open("TableSetToTableSet");
        TickOnly({"Archive", "Notes", "OrderLines", "Orders"});
        Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        // Append is chosen on the destination set page, then the item map page is passed to reach
        // the summary.
        Click(Child<QRadioButton>(wizard->DestinationPage(), dest_set_names::kRbAppend));
        Click(test::PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
        Click(test::PageButton(*wizard->Pages()[2], wizard_names::kBtnNext));
    }
};

TEST_F(SetRunScreens, Summary) { SaveScreenshot(wizard->Host(), "wizard-set-summary"); }

TEST_F(SetRunScreens, Running) {
    const std::shared_ptr<test::WriteGate> gate =
        bed.target.PauseAtWrite(4);  // in OrderLines, after the statements of Notes
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    ASSERT_TRUE(test::WaitUntil([&] { return gate->Arrived(); }));
    SaveScreenshot(wizard->Host(), "wizard-set-running");
    gate->Release();
    WaitForTheRun();
}

// The four tables with "Tables at once" at 4: held in the middle of a
// write, then done.
TEST_F(SetRunScreens, RunningAtOnce) {
    // Four tables at once, set on the summary page before the run starts.
    Child<QSpinBox>(wizard->SummaryPage(), summary_names::kEdtParallelItems).setValue(4);
    const std::shared_ptr<test::WriteGate> gate = bed.target.PauseAtWrite(4);
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    ASSERT_TRUE(test::WaitUntil([&] { return gate->Arrived(); }));
    SaveScreenshot(wizard->Host(), "wizard-set-running-at-once");
    gate->Release();
    WaitForTheRun();
    // A second shot after the released run has ended shows the same page once every table is done.
    SaveScreenshot(wizard->Host(), "wizard-set-done-at-once");
}

TEST_F(SetRunScreens, Done) {
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    WaitForTheRun();
    SaveScreenshot(wizard->Host(), "wizard-set-done");
}

TEST_F(SetWizardScreens, RunItems) {
    Open("TableSetToTable");
    TickOnly({"RegionsEast", "RegionsWest"});
    Click(test::PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
    // Both ticked tables go into REGIONS, chosen as the one destination table.
    test::ChooseAsUser(Child<QComboBox>(wizard->DestinationPage(), dest_names::kCbbDestTable), "REGIONS");
    Click(test::PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
    Click(test::PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    WaitForTheRun();
    SaveScreenshot(wizard->Host(), "wizard-run-items");
}

}  // namespace
}  // namespace tabvane
