// The pages of the one-table wizards on the emulators: the source table
// and query pages with their lists, messages and sample grid, the
// destination page with its proposed table, update key, new and refreshed
// tables, and the summary page's rows selection and log file.
#include "session/ConvertSession.h"
#include "session/QuerySourceOptions.h"
#include "session/RowsAndMiscOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/emulator/Fixture.h"
#include "ui/QueryRowsModel.h"
#include "ui/SqlForm.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tabvane {
namespace {

using test::Child;
using test::Fixture;
using test::FixtureValue;
using test::ChooseAsUser;
using test::Click;
using test::ItemsOf;
using test::PageButton;
using Strings = std::vector<std::string>;

// Every test starts from a TableToTable wizard on the emulator test bed, with its host window
// shown before any test acts on it.
class WizardPages : public testing::Test {
protected:
    // The default type serves most tests; a subclass passes another, as SourcePagesOfAQuery does
    // with "QueryToTable".
    explicit WizardPages(const char* convertType = "TableToTable") {
        Fixture source;
        // Many holds 25 rows, more than the sample grid's ten, so the cap can be seen; row i has N
        // = i and Label "row i", so the tenth row reads "10,10,row 10".
        source.AddTable("dbo", "Many").Columns("N int, Label nvarchar(20)").Rows(25, [](int i) {
            return std::vector<FixtureValue>{i, "row " + std::to_string(i)};  // i from 1
        });
        bed.source.Load(source);
        Fixture target;
        // CODE is KEYED's second column but its primary key, which is how the update key list
        // comes to show "CODE" before "NOTE".
        target.AddTable("DB2INST1", "KEYED").Columns("NOTE VARCHAR(20), CODE INTEGER NOT NULL").PrimaryKey("CODE");
        bed.target.Load(target);
        wizard = test::NewWizard(bed, convertType);
        wizard->Host().show();
    }

    TWizardPage& First() const { return wizard->FirstPage(); }
    TWizardPage& Destination() const { return wizard->DestinationPage(); }
    QComboBox& Box(const QWidget& page, const char* name) const { return Child<QComboBox>(page, name); }
    // Whether the control shows on its page (shown or not).
    static bool Shows(const QWidget& control) { return control.isVisibleTo(control.parentWidget()); }
    // Chooses the table on the source page, whose reactions the tests then read back from the
    // grid, the session and the destination page.
    void ChooseSourceTable(const char* table) { ChooseAsUser(Box(First(), source_names::kCbbSourceTable), table); }
    void Next(TWizardPage& page) { Click(PageButton(page, wizard_names::kBtnNext)); }
    // The sample grid's rows as "number,a,b,c" lines.
    static Strings GridRows(const QTableWidget& grid) {
        Strings rows;
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QTableWidgetItem* number = grid.verticalHeaderItem(r);
            // A row's line starts with its vertical header number and then lists the cells, an
            // absent item giving empty text; e.g. "1,1,Alice,12.50" is row number 1, then ID 1,
            // Customer Alice, Amount 12.50.
            std::string row = (number ? number->text().toStdString() : std::string()) + ",";
            for (int c = 0; c < grid.columnCount(); ++c) {
                const QTableWidgetItem* item = grid.item(r, c);
                row += (c ? "," : "") + (item ? item->text().toStdString() : std::string());
            }
            rows.push_back(row);
        }
        return rows;
    }
    // A column without a header item gives an empty name, so the list always has one entry per
    // column.
    static Strings Headers(const QTableWidget& grid) {
        Strings headers;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* item = grid.horizontalHeaderItem(c);
            headers.push_back(item ? item->text().toStdString() : "");
        }
        return headers;
    }

    // Declared before `wizard`, so the wizard is destroyed first and never outlives the bed it was
    // built on.
    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> wizard;
};

using WizardFrameworkTabOrder = WizardPages;

// Choosing Upsert first makes the update key box show, so it takes its place in the chain between
// the load type and the fields grid.
TEST_F(WizardFrameworkTabOrder, TheTabKeyVisitsEachPagesControlsInReadingOrder) {
    ChooseAsUser(Box(Destination(), dest_names::kCbbLoadType), "Upsert");
    const std::pair<QWidget*, Strings> cases[] = {
        {&First(),
         {source_names::kCbbSourceSchema, source_names::kChkShowViews, source_names::kCbbSourceTable,
          source_names::kGrdData, wizard_names::kBtnNext, wizard_names::kBtnCancel}},
        {&Destination(),
         {dest_names::kCbbDestSchema, dest_names::kCbbDestTable, dest_names::kBtnNewTable,
          dest_names::kBtnRefreshTables, dest_names::kCbbLoadType, dest_names::kCbbUpdateKey,
          field_map_names::kGrdFields, wizard_names::kBtnSelectAll, wizard_names::kBtnSelectNone,
          wizard_names::kBtnBack, wizard_names::kBtnNext, wizard_names::kBtnCancel}},
        {&wizard->SummaryPage(),
         {summary_names::kMemSummary, summary_names::kCbbConvertRows, summary_names::kEdtErrorsToAllow,
          summary_names::kEdtLogFile, summary_names::kBtnLogFile, summary_names::kGrdPreview, wizard_names::kBtnBack,
          wizard_names::kBtnNext, wizard_names::kBtnCancel}},
    };
    for (const auto& [page, order] : cases) {
        Strings visited = test::TabOrder(*page);
        // The inner line of a number box is the box's own part.
        std::erase_if(visited, [](const std::string& name) { return name.rfind("qt_", 0) == 0; });
        EXPECT_EQ(visited, order) << page->objectName().toStdString();
    }
}

using SourcePages = WizardPages;

// The schema starts at "dbo", and ticking Show views appends BigOrders after the tables; picking a
// table writes both schema and table into the session's source options without any message.
TEST_F(SourcePages, TheTableListFollowsTheSchemaAndShowViews) {
    EXPECT_EQ(Box(First(), source_names::kCbbSourceSchema).currentText(), "dbo");
    EXPECT_EQ(ItemsOf(Box(First(), source_names::kCbbSourceTable)), (Strings{"Customers", "Many", "Orders"}));
    Click(Child<QCheckBox>(First(), source_names::kChkShowViews));
    EXPECT_EQ(ItemsOf(Box(First(), source_names::kCbbSourceTable)),
              (Strings{"Customers", "Many", "Orders", "BigOrders"}));
    ChooseAsUser(Box(First(), source_names::kCbbSourceSchema), "sales");
    EXPECT_EQ(ItemsOf(Box(First(), source_names::kCbbSourceTable)), Strings{"Regions"});
    ChooseSourceTable("Regions");
    const auto& source = dynamic_cast<TTableSourceOptions&>(wizard->Session().SourceSet().Source());
    EXPECT_EQ(source.SchemaName(), "sales");
    EXPECT_EQ(source.GetItemName(), "Regions");
    EXPECT_TRUE(bed.services.messages.empty());
}

// The label states the cap; Orders shows all three rows, while Many's 25 rows are cut to the first
// ten, numbered 1 to 10.
TEST_F(SourcePages, TheSampleGridShowsAtMostTenRows) {
    const auto& grid = Child<QTableWidget>(First(), source_names::kGrdData);
    EXPECT_EQ(Child<QLabel>(First(), source_names::kLblMaxShow).text(), "Max show 10 records in this grid");
    ChooseSourceTable("Orders");
    EXPECT_EQ(Headers(grid), (Strings{"ID", "Customer", "Amount"}));
    EXPECT_EQ(GridRows(grid), (Strings{"1,1,Alice,12.50", "2,2,Bob,7.25", "3,3,Carol,100.00"}));
    ChooseSourceTable("Many");
    const Strings rows = GridRows(grid);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), "1,1,row 1");
    EXPECT_EQ(rows.back(), "10,10,row 10");
}

// Rows 3 and 4 of the grid are the inserted IDs 4 and 5; the same NULL styling is expected in the
// source sample, the summary preview and the SQL form's rows model.
TEST_F(SourcePages, NullIsShownDistinctly) {
    bed.source.Execute("insert into Orders values (4, null, 1.00)");
    bed.source.Execute("insert into Orders values (5, '', 2.00)");
    // The NULL of row 4 and the empty text of row 5, Customer column.
    const auto expectNullApartFromEmpty = [](const QTableWidget& grid, const char* name) {
        SCOPED_TRACE(name);
        const QTableWidgetItem* null = grid.item(3, 1);
        const QTableWidgetItem* empty = grid.item(4, 1);
        ASSERT_TRUE(null && empty);
        EXPECT_EQ(null->text(), "NULL");
        EXPECT_EQ(null->foreground().color(), QColor(Qt::gray));
        EXPECT_TRUE(null->font().italic());
        EXPECT_EQ(empty->text(), "");
        EXPECT_FALSE(empty->font().italic());
        EXPECT_EQ(grid.item(0, 1)->text(), "Alice");
        EXPECT_FALSE(grid.item(0, 1)->font().italic());
    };
    ChooseSourceTable("Orders");
    expectNullApartFromEmpty(Child<QTableWidget>(First(), source_names::kGrdData), "sample");
    Next(First());
    ASSERT_EQ(Box(Destination(), dest_names::kCbbDestTable).currentText(), "ORDERS");
    Next(Destination());
    ASSERT_EQ(wizard->Host().CurrentPage(), &wizard->SummaryPage());
    expectNullApartFromEmpty(Child<QTableWidget>(wizard->SummaryPage(), summary_names::kGrdPreview), "preview");

    // A separate SQL form runs the query against the source, so the check covers query results
    // outside the wizard too; with "ID > 3" its row 0 is the NULL and row 1 the empty text.
    TSqlForm sql(bed.services);
    sql.SetObjectFactory(bed.Source());
    sql.SetSqlText("select Customer from Orders where ID > 3 order by ID");
    sql.Run();
    ASSERT_TRUE(sql.GridShown());
    const TQueryRowsModel& rows = sql.Rows();
    EXPECT_EQ(rows.data(rows.index(0, 0)).toString(), "NULL");
    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_TRUE(rows.data(rows.index(0, 0), Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(rows.data(rows.index(1, 0)).toString(), "");
    // An ordinary cell has no font at all, so only a NULL carries the italic font.
    EXPECT_FALSE(rows.data(rows.index(1, 0), Qt::FontRole).isValid());
    EXPECT_EQ(rows.Value(0, 0), "") << "Copy gives a NULL as empty text";
}

// The injected fault makes reading Orders fail; the grid shows the server's message in one red
// cell under "Sample not read" instead of raising an error.
TEST_F(SourcePages, SampleReadErrorIsShown) {
    test::Fault refused;
    refused.textContains = "from [dbo].[Orders]";
    refused.at = 0;
    refused.sqlState = "42000";
    refused.nativeCode = 229;
    refused.message = "The SELECT permission was denied on the object 'Orders'.";
    bed.source.InjectFault(refused);
    ChooseSourceTable("Orders");
    const auto& grid = Child<QTableWidget>(First(), source_names::kGrdData);
    EXPECT_EQ(Headers(grid), Strings{"Sample not read"});
    ASSERT_EQ(grid.rowCount(), 1);
    const std::string shown = grid.item(0, 0)->text().toStdString();
    EXPECT_NE(shown.find("The SELECT permission was denied on the object 'Orders'."), std::string::npos) << shown;
    EXPECT_EQ(grid.item(0, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(bed.services.errors.empty());

    // Once the faults are cleared, choosing another table replaces the error row, its header and
    // its red colour with the table's own sample.
    bed.source.ClearFaults();
    ChooseSourceTable("Customers");
    EXPECT_EQ(Headers(grid), (Strings{"ID", "Name"}));
    EXPECT_EQ(GridRows(grid), Strings{"1,1,Alice"});
    EXPECT_EQ(grid.item(0, 0)->foreground().style(), Qt::NoBrush) << "the error's colour is gone";
}

// Loading session options that name a table or schema that does not exist gives one message each,
// and existing ones give none; a missing schema is reported alone, with no table message.
TEST_F(SourcePages, ASessionNamingWhatIsGoneSaysItDoesNotExist) {
    struct Case {
        const char* schema;
        const char* table;
        Strings messages;
    };
    const Case cases[] = {
        {"dbo", "Gone", {"Source DB Table: \"Gone\" not exists."}},
        {"nosuch", "", {"Source DB Schema: \"nosuch\" not exists."}},
        {"dbo", "Orders", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        bed.services.messages.clear();
        auto& source = dynamic_cast<TTableSourceOptions&>(wizard->Session().SourceSet().Source());
        // The schema is set in both option groups so the table's schema and the schema choice
        // agree.
        source.SchemaOptions().Schema = c.schema;
        source.TableOptions().Schema = c.schema;
        source.TableOptions().Table = c.table;
        wizard->Configuration().SourceSet().LoadSessionOptions();
        EXPECT_EQ(bed.services.messages, c.messages);
    }
    // The last case loaded Orders, so the table box ends on it.
    EXPECT_EQ(Box(First(), source_names::kCbbSourceTable).currentText(), "Orders");
}

// The same fixture on a QueryToTable wizard, whose first page holds the SQL editor.
class SourcePagesOfAQuery : public WizardPages {
protected:
    SourcePagesOfAQuery() : WizardPages("QueryToTable") {}
    QsciScintilla& Editor() const { return Child<QsciScintilla>(First(), source_names::kEdtSql); }
};

// Next with an empty query is refused with a message and stays put; Get fields runs the query into
// the sample grid, whose row numbers start at 1 whatever the IDs are, e.g. "1,2,Bob".
TEST_F(SourcePagesOfAQuery, ShowDataRunsTheQueryIntoTheSampleGridAndNextNeedsOne) {
    Next(First());
    EXPECT_EQ(bed.services.messages, Strings{"Please input query."});
    EXPECT_EQ(wizard->Host().CurrentPage(), &First());

    Editor().setText("select ID, Customer from Orders where ID > 1");
    Click(Child<QPushButton>(First(), source_names::kBtnGetFields));
    const auto& grid = Child<QTableWidget>(First(), source_names::kGrdData);
    EXPECT_EQ(Headers(grid), (Strings{"ID", "Customer"}));
    EXPECT_EQ(GridRows(grid), (Strings{"1,2,Bob", "2,3,Carol"}));
    Next(First());
    EXPECT_EQ(wizard->Host().CurrentPage(), &Destination());
    EXPECT_EQ(dynamic_cast<TQuerySourceOptions&>(wizard->Session().SourceSet().Source()).QueryOptions().Sql,
              "select ID, Customer from Orders where ID > 1");
}

using DestinationPage = WizardPages;

// Orders proposes ORDERS, Customers proposes nothing and leaves the box empty, and going back to
// Orders proposes ORDERS again.
TEST_F(DestinationPage, TheSourceTableProposesTheDestinationTable) {
    struct Case {
        const char* source;
        const char* proposed;
    };
    const Case cases[] = {{"Orders", "ORDERS"}, {"Customers", ""}, {"Orders", "ORDERS"}};
    for (const Case& c : cases) {
        ChooseSourceTable(c.source);
        EXPECT_EQ(Box(Destination(), dest_names::kCbbDestTable).currentText(), c.proposed) << c.source;
    }
    EXPECT_EQ(ItemsOf(Box(Destination(), dest_names::kCbbDestTable)), (Strings{"KEYED", "OLD_ORDERS", "ORDERS"}));
}

// The update key box and its label show only for Update and Upsert; KEYED's primary key CODE comes
// before NOTE, while ORDERS keeps its columns in table order.
TEST_F(DestinationPage, TheUpdateKeyShowsForUpdateAndUpsertWithUniqueColumnsFirst) {
    ChooseAsUser(Box(Destination(), dest_names::kCbbDestTable), "KEYED");
    EXPECT_EQ(ItemsOf(Box(Destination(), dest_names::kCbbUpdateKey)), (Strings{"CODE", "NOTE"}));
    const std::pair<const char*, bool> cases[] = {
        {"Append", false}, {"Update", true}, {"Replace", false}, {"Upsert", true}};
    for (const auto& [loadType, shown] : cases) {
        ChooseAsUser(Box(Destination(), dest_names::kCbbLoadType), loadType);
        EXPECT_EQ(Shows(Box(Destination(), dest_names::kCbbUpdateKey)), shown) << loadType;
        EXPECT_EQ(Shows(Child<QLabel>(Destination(), dest_names::kLblUpdateKey)), shown) << loadType;
    }
    ChooseAsUser(Box(Destination(), dest_names::kCbbDestTable), "ORDERS");
    EXPECT_EQ(ItemsOf(Box(Destination(), dest_names::kCbbUpdateKey)), (Strings{"ID", "CUSTOMER", "AMOUNT"}));
}

// The cases run in turn on the same wizard, so the second starts where the first left off; setting
// the index to -1 clears the update key directly, leaving "select update key" as the only thing
// Next can object to.
TEST_F(DestinationPage, NextNamesWhatIsMissing) {
    ChooseSourceTable("Customers");
    Next(First());
    struct Case {
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {[] {}, "select table name"},
        {[&] {
             ChooseAsUser(Box(Destination(), dest_names::kCbbDestTable), "OLD_ORDERS");
             ChooseAsUser(Box(Destination(), dest_names::kCbbLoadType), "Update");
             Box(Destination(), dest_names::kCbbUpdateKey).setCurrentIndex(-1);
         },
         "select update key"},
    };
    for (const Case& c : cases) {
        bed.services.messages.clear();
        c.act();
        Next(Destination());
        EXPECT_EQ(bed.services.messages, Strings{c.message});
        EXPECT_EQ(wizard->Host().CurrentPage(), &Destination());
    }
}

// The modal handlers close the SQL message form and answer the create dialog with CUSTOMERS_NEW;
// the new table is empty and selected, and its field grid gets one row for each of Customers' two
// columns.
TEST_F(DestinationPage, CreateNewTableSelectsTheNewTableAndRefreshFindsOthers) {
    ChooseSourceTable("Customers");
    Next(First());
    bed.services.OnModal("TSqlMessageForm", [](QDialog& message) { Click(Child<QPushButton>(message, "btnClose")); });
    bed.services.OnModal("TCreateTableDlg", [](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtTableName").setText("CUSTOMERS_NEW");
        Click(Child<QPushButton>(dialog, "OKBtn"));
    });
    Click(Child<QAbstractButton>(Destination(), dest_names::kBtnNewTable));
    EXPECT_EQ(Box(Destination(), dest_names::kCbbDestTable).currentText(), "CUSTOMERS_NEW");
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "CUSTOMERS_NEW"), 0);
    const auto& grid = Child<QTableWidget>(Destination(), field_map_names::kGrdFields);
    ASSERT_EQ(grid.rowCount(), 2);

    // A table created outside the wizard stays out of the list until Refresh, which then keeps the
    // current selection.
    bed.target.Execute("create table DB2INST1.LATE (ID INTEGER)");
    EXPECT_EQ(Box(Destination(), dest_names::kCbbDestTable).findText("LATE"), -1);
    Click(Child<QAbstractButton>(Destination(), dest_names::kBtnRefreshTables));
    EXPECT_NE(Box(Destination(), dest_names::kCbbDestTable).findText("LATE"), -1);
    EXPECT_EQ(Box(Destination(), dest_names::kCbbDestTable).currentText(), "CUSTOMERS_NEW");
}

using SummaryPage = WizardPages;

// The cases go Part, All, Part, so both directions of the switch are checked; saving Part stores
// the type, 40 and 5, while saving All stores a row count of 0 although the box still holds 40.
TEST_F(SummaryPage, PartShowsTheRowFieldsAndAllHidesThemAndStoresNoCount) {
    QWidget& page = wizard->SummaryPage();
    auto& rows = Box(page, summary_names::kCbbConvertRows);
    EXPECT_EQ(ItemsOf(rows), (Strings{"All", "Part"}));
    const std::pair<const char*, bool> cases[] = {{"Part", true}, {"All", false}, {"Part", true}};
    for (const auto& [choice, shown] : cases) {
        ChooseAsUser(rows, choice);
        for (const char* name : {summary_names::kEdtConvertRows, summary_names::kEdtSkipRows}) {
            EXPECT_EQ(Shows(Child<QSpinBox>(page, name)), shown) << choice << " " << name;
        }
        EXPECT_EQ(Shows(Child<QLabel>(page, summary_names::kLblSkipRows)), shown) << choice;
    }
    Child<QSpinBox>(page, summary_names::kEdtConvertRows).setValue(40);
    Child<QSpinBox>(page, summary_names::kEdtSkipRows).setValue(5);
    wizard->Configuration().RowsSelect().SaveSessionOptions();
    EXPECT_EQ(wizard->Session().RowsSelect().LoadRowsType, "Part");
    EXPECT_EQ(wizard->Session().RowsSelect().LoadRows, 40);
    EXPECT_EQ(wizard->Session().RowsSelect().SkipRows, 5);
    ChooseAsUser(rows, "All");
    wizard->Configuration().RowsSelect().SaveSessionOptions();
    EXPECT_EQ(wizard->Session().RowsSelect().LoadRowsType, "All");
    EXPECT_EQ(wizard->Session().RowsSelect().LoadRows, 0);
}

// The proposed log file has a ".log" name with an eight-character stem, and the field is
// read-only, so a name can only come through the button.
TEST_F(SummaryPage, TheLogFileIsProposedAndAnUnwritableOneIsRefusedAtOnce) {
    auto& logFile = Child<QLineEdit>(wizard->SummaryPage(), summary_names::kEdtLogFile);
    const std::string proposed = logFile.text().toStdString();
    EXPECT_EQ(std::filesystem::path(proposed).extension(), ".log");
    EXPECT_EQ(std::filesystem::path(proposed).stem().string().size(), 8u) << proposed;
    EXPECT_TRUE(logFile.isReadOnly());
    EXPECT_TRUE(bed.services.messages.empty());

    // `blocked` is an ordinary file, so a path below it can never be created.
    const std::string blocked = (std::filesystem::path(bed.home.Path()) / "a-file").string();
    { std::ofstream(blocked) << "x"; }
    const std::string unwritable = blocked + "/run.log";
    // Queued as the name the file chooser returns for the next click.
    bed.services.fileAnswers.push_back(unwritable);
    Click(Child<QAbstractButton>(wizard->SummaryPage(), summary_names::kBtnLogFile));
    ASSERT_EQ(bed.services.messages.size(), 1u);
    EXPECT_EQ(bed.services.messages[0].rfind("Can not create log file \"" + unwritable + "\": ", 0), 0u)
        << bed.services.messages[0];
    EXPECT_NE(bed.services.messages[0].find(", please select another file."), std::string::npos);
    // The refused name is not kept: the field is emptied.
    EXPECT_EQ(logFile.text(), "");

    // An existing log file is kept as it is: the run appends to it.
    const std::string chosen = (std::filesystem::path(bed.home.Path()) / "night").string();
    { std::ofstream(chosen + ".log") << "last night\n"; }
    // Chosen without an extension, the name gets ".log" appended, and the file already there keeps
    // its content.
    bed.services.fileAnswers.push_back(chosen);
    Click(Child<QAbstractButton>(wizard->SummaryPage(), summary_names::kBtnLogFile));
    EXPECT_EQ(logFile.text().toStdString(), chosen + ".log");
    std::ifstream kept(chosen + ".log");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "last night\n");
    EXPECT_EQ(bed.services.messages.size(), 1u);
}

// Walking from the source page through the destination page builds the summary, which names the
// source table and the destination table.
TEST_F(SummaryPage, TheSummaryDescribesTheSession) {
    ChooseSourceTable("Orders");
    Next(First());
    Next(Destination());
    const std::string summary =
        Child<QPlainTextEdit>(wizard->SummaryPage(), summary_names::kMemSummary).toPlainText().toStdString();
    EXPECT_NE(summary.find("From : "), std::string::npos) << summary;
    EXPECT_NE(summary.find("Orders"), std::string::npos) << summary;
    EXPECT_NE(summary.find("To : "), std::string::npos) << summary;
    EXPECT_NE(summary.find("ORDERS"), std::string::npos) << summary;
}

}  // namespace
}  // namespace tabvane
