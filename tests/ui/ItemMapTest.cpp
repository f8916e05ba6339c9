// The pages of Tables To Tables on the emulators: the destination-set
// page's "Import Type", the item-mapping page (each source table matched
// to a destination table or "To Be Created", every check with its row,
// the fields of a table still to be created, the results of a run) and
// "Map Fields" (OK stores the edited map, Cancel keeps the old one).
#include "log/NameValueList.h"
#include "session/ConvertSession.h"
#include "session/ItemDestSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "support/emulator/Fixture.h"
#include "ui/ChoiceDelegate.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "ui/wizard/SetWizards.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DestControllers.h"
#include "uilogic/wizard/DestSetNames.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/ItemMapColumns.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/NToNItemMapController.h"
#include "uilogic/wizard/WizardNames.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tabvane {
namespace {

using test::Child;
using test::ChooseAsUser;
using test::Click;
using test::Fixture;
using test::PageButton;
using Strings = std::vector<std::string>;

class ItemMap : public testing::Test {
protected:
    ItemMap() {
        Fixture source;
        source.AddTable("dbo", "Order Details").Columns("OrderID int not null, Qty int").Row({1, 2});
        bed.source.Load(source);
        Fixture target;
        target.AddTable("DB2INST1", "ORDER_DETAILS").Columns("ORDERID INTEGER NOT NULL, QTY INTEGER");
        bed.target.Load(target);
        // created owns the wizard; wizard is a non-owning pointer to the same object and stays
        // null if the wizard is not a TNToNWizard.
        created = test::NewWizard(bed, "TableSetToTableSet");
        wizard = dynamic_cast<TNToNWizard*>(created.get());
        wizard->Host().show();
    }
    // From the first page to the item-mapping page, every table ticked.
    void ToTheMapPage() {
        // Two Next clicks lead from the first page, through the destination-set page, to the
        // item-mapping page.
        Click(PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        Click(PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
        // A failing ASSERT ends only this helper and not the calling test; front() is evaluated
        // only when the check fails, so it never reads an empty vector.
        ASSERT_EQ(wizard->Host().CurrentPage(), &wizard->MapPage());
        ASSERT_TRUE(bed.services.messages.empty()) << bed.services.messages.front();
    }
    QTableWidget& Grid() const { return Child<QTableWidget>(wizard->MapPage(), item_map_names::kGrdTables); }
    // A missing item reads as "", so an absent cell and an empty cell compare the same.
    std::string Cell(int row, int column) const {
        const QTableWidgetItem* item = Grid().item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    TNToNItemMapController& Controller() const {
        return dynamic_cast<TNToNItemMapController&>(wizard->Configuration().ItemMap());
    }
    TNToNItemMapOptions& Map() const { return dynamic_cast<TNToNItemMapOptions&>(wizard->Session().ItemMap()); }
    NameValueList& FieldsMaps() const {
        return dynamic_cast<TTableItemMapDestColumnOptions&>(Map().DestColumns()).FieldsMaps;
    }
    // Rows are found by the source name in column 1 rather than by position, so no row order is
    // assumed; a name that is absent throws, which fails the test.
    int RowOf(const std::string& source) const {
        for (int row = 0; row < Grid().rowCount(); ++row) {
            if (Cell(row, 1) == source) return row;
        }
        throw std::runtime_error("no row of " + source);
    }

    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> created;
    TNToNWizard* wizard = nullptr;
};

TEST_F(ItemMap, EachSourceTableGoesToTheTableNamedLikeItOrToBeCreated) {
    ToTheMapPage();
    // Steps() has five entries, and the grid has one row per source table.
    EXPECT_EQ(wizard->Steps().size(), 5u);
    ASSERT_EQ(Grid().rowCount(), 3);
    struct Case {
        std::string source;
        std::string dest;
        bool fieldsMapped;
    };
    const Case cases[] = {
        {"Customers", "To Be Created", false},
        {"Order Details", "ORDER_DETAILS", true},  // through the name a created table would get
        {"Orders", "ORDERS", true},
    };
    for (const Case& c : cases) {
        const int row = RowOf(c.source);
        EXPECT_EQ(Cell(row, 2), c.dest) << c.source;
        EXPECT_EQ(Grid().item(row, 0)->checkState(), Qt::Checked) << c.source;
        EXPECT_EQ(FieldsMaps().Has(c.source), c.fieldsMapped) << c.source;
    }
    // Each of the columns of "Orders" is ticked and mapped to the destination field of its
    // upper-cased name.
    EXPECT_EQ(FieldsMaps().Value("Orders"), "-1;ID;ID;;0|-1;Customer;CUSTOMER;;0|-1;Amount;AMOUNT;;0");
    // Columns 0, 4 and 5 are hidden; column 0 still carries the tick that the checks above read.
    for (int column : {0, 4, 5}) EXPECT_TRUE(Grid().isColumnHidden(column)) << column;
    for (int column : {1, 2, 3}) EXPECT_FALSE(Grid().isColumnHidden(column)) << column;
    EXPECT_FALSE(PageButton(wizard->MapPage(), wizard_names::kBtnSelectAll).isVisibleTo(&wizard->MapPage()));
}

TEST_F(ItemMap, EachCheckNamesItsRow) {
    ToTheMapPage();
    const int orders = RowOf("Orders");
    const int details = RowOf("Order Details");
    struct Case {
        std::string what;
        std::function<void()> change;
        std::string message;
    };
    // The row number in messages is the grid row + 1, so it follows where RowOf found "Orders".
    const std::string ordersRow = "please config table #" + std::to_string(orders + 1) + " Orders";
    const Case cases[] = {
        {"no row ticked",
         [&] {
             for (int row = 0; row < Grid().rowCount(); ++row) Grid().item(row, 0)->setCheckState(Qt::Unchecked);
         },
         "please select items"},
        {"no destination", [&] { Grid().item(details, 2)->setText(""); },
         "please config dest table #" + std::to_string(details + 1)},
        {"no field map", [&] { FieldsMaps().Remove("Orders"); }, ordersRow + " fields"},
        {"an empty field map (the source's columns could not be read)", [&] { FieldsMaps().Set("Orders", ""); },
         ordersRow + " fields"},
        {"a ticked column without field", [&] { FieldsMaps().Set("Orders", "-1;ID;ID;;0|-1;Customer;;;0"); },
         ordersRow + " field #2 Customer"},
        {"an entry cut short", [&] { FieldsMaps().Set("Orders", "-1;ID"); }, ordersRow + " field #1 ID"},
        {"a tick that is no Boolean", [&] { FieldsMaps().Set("Orders", "yes;ID;ID;;0"); },
         ordersRow + " field #1: 'yes' is not a valid boolean value"},
    };
    for (const Case& c : cases) {
        // SourceChanged rebuilds the rows and the field maps, so each case starts from a state
        // that passes and only its own change can refuse.
        Controller().SourceChanged();  // the rows and maps afresh
        bed.services.messages.clear();
        c.change();
        Click(PageButton(wizard->MapPage(), wizard_names::kBtnNext));
        EXPECT_EQ(bed.services.messages, Strings{c.message}) << c.what;
        // A refused Next leaves the wizard on the mapping page; the final unchanged run moves on
        // to the summary.
        EXPECT_EQ(wizard->Host().CurrentPage(), &wizard->MapPage()) << c.what;
    }
    Controller().SourceChanged();
    bed.services.messages.clear();
    Click(PageButton(wizard->MapPage(), wizard_names::kBtnNext));
    EXPECT_TRUE(bed.services.messages.empty());
    EXPECT_EQ(wizard->Host().CurrentPage(), &wizard->SummaryPage());
}

TEST_F(ItemMap, FieldsOfATableWithoutDestinationCannotBeConfigured) {
    ToTheMapPage();
    const int customers = RowOf("Customers");
    // "To Be Created" and an empty destination get the same refusal. Clicking the fields column
    // (3) opens no dialog and stores no map for "Customers".
    for (const std::string dest : {"To Be Created", ""}) {
        Grid().item(customers, 2)->setText(QString::fromStdString(dest));
        bed.services.messages.clear();
        emit Grid().cellClicked(customers, 3);
        EXPECT_EQ(bed.services.messages, Strings{"You need choice a destination item before config fields."}) << dest;
    }
    EXPECT_TRUE(bed.services.modals.empty());
    EXPECT_FALSE(FieldsMaps().Has("Customers"));
}

TEST_F(ItemMap, TheSourceCellsButtonShowsTheTablesRowsInAModalSqlWindow) {
    ToTheMapPage();
    const int details = RowOf("Order Details");
    std::string title;
    // The handler runs when a modal of this class is shown, and keeps its title for the checks
    // below.
    bed.services.OnModal("TSqlFormModal", [&](QDialog& window) { title = window.windowTitle().toStdString(); });
    // The cell button's object name is built from the row and the source column, "btnCell<row>_1".
    Click(Child<QToolButton>(Grid(), ("btnCell" + std::to_string(details) + "_1").c_str()));
    EXPECT_NE(title.find("select * from"), std::string::npos) << title;
    EXPECT_NE(title.find("Order Details"), std::string::npos) << title;
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
}

TEST_F(ItemMap, ShowResultsPutsTheCreatedTablesInTheRows) {
    ToTheMapPage();
    // The grid is saved to the session first, so Map().Items is filled and can be indexed by the
    // grid row of "Customers".
    wizard->Configuration().ItemMap().SaveSessionOptions();
    const int customers = RowOf("Customers");
    Map().Items[static_cast<std::size_t>(customers)].DestName = "CUSTOMERS";
    // ShowResults writes each item's DestName back into its row's destination cell and adds it to
    // that column's choices.
    Controller().ShowResults();
    EXPECT_EQ(Cell(customers, 2), "CUSTOMERS");
    EXPECT_EQ(Cell(RowOf("Orders"), 2), "ORDERS");
    // The created table is among the destination column's choices.
    const auto* list = dynamic_cast<const ChoiceDelegate*>(Grid().itemDelegateForColumn(2));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Choices().contains("CUSTOMERS"));
}

using MapFields = ItemMap;

TEST_F(MapFields, OkStoresTheEditedMapAndCancelKeepsTheOldOne) {
    ToTheMapPage();
    const std::string before = FieldsMaps().Value("Orders");
    struct Case {
        const char* button;
        std::string stored;
    };
    // Cancel runs first, so OK still starts from the stored map. In both cases the handler unticks
    // the third row, "Amount", which only OK stores as a "0;Amount" entry.
    const Case cases[] = {
        {wizard_names::kBtnCancel, before},
        {field_map_names::kBtnOK, "-1;ID;ID;;0|-1;Customer;CUSTOMER;;0|0;Amount;AMOUNT;;0"},
    };
    for (const Case& c : cases) {
        // The handler is set again for each case because it captures that case's button.
        bed.services.OnModal(field_map_names::kMapFieldsDialog, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Map Fields");
            auto& grid = Child<QTableWidget>(dialog, field_map_names::kGrdFields);
            EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Source Field");
            EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "Destination Field");
            EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), "Date Format");
            EXPECT_TRUE(grid.isColumnHidden(4));
            ASSERT_EQ(grid.rowCount(), 3);
            EXPECT_EQ(grid.item(2, 1)->text(), "Amount");
            grid.item(2, 0)->setCheckState(Qt::Unchecked);
            Click(Child<QPushButton>(dialog, c.button));
        });
        emit Grid().cellClicked(RowOf("Orders"), 3);
        EXPECT_EQ(FieldsMaps().Value("Orders"), c.stored) << c.button;
    }
    // The dialog opened once for each case, both times as the field-map dialog.
    EXPECT_EQ(bed.services.modals, (Strings{field_map_names::kMapFieldsDialog, field_map_names::kMapFieldsDialog}));
}

using SetPagesDestinationSet = ItemMap;

TEST_F(SetPagesDestinationSet, ImportTypeRoundTrip) {
    TWizardPage& page = wizard->DestinationPage();
    auto& container = dynamic_cast<TSchemaContainOptions&>(
        dynamic_cast<TNItemDestSetOptions&>(wizard->Session().DestSet()).Container());
    // "Replace" is the radio that is checked before any change.
    EXPECT_TRUE(Child<QRadioButton>(page, dest_set_names::kRbReplace).isChecked());
    const auto& tables = Child<QTableWidget>(page, wizard_names::kGrdTableList);
    Strings listed;
    for (int row = 0; row < tables.rowCount(); ++row) listed.push_back(tables.item(row, 0)->text().toStdString());
    // The list is sorted because the page's row order is not assumed.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (Strings{"OLD_ORDERS", "ORDERS", "ORDER_DETAILS"}));
    // Each radio's object name is "rb" followed by its text, space included, and saving stores
    // that same text as LoadType.
    for (const std::string type : {"Append", "Struct Only", "Replace"}) {
        Click(Child<QRadioButton>(page, ("rb" + type).c_str()));
        wizard->Configuration().DestSet().SaveSessionOptions();
        EXPECT_EQ(container.BatchOptions().LoadType, type);
    }
    // Loading checks the radio of the stored type; the radios are exclusive, so "Replace" is no
    // longer checked.
    for (const std::string type : {"Struct Only", "Append"}) {
        container.BatchOptions().LoadType = type;
        wizard->Configuration().DestSet().LoadSessionOptions();
        EXPECT_TRUE(Child<QRadioButton>(page, ("rb" + type).c_str()).isChecked()) << type;
        EXPECT_FALSE(Child<QRadioButton>(page, dest_set_names::kRbReplace).isChecked()) << type;
    }
}

}  // namespace
}  // namespace tabvane
