// The column-mapping grid of the destination page and the preview grid of
// the summary page on the emulators: automatic mapping, a field chosen in
// a cell with its proposed format, the hidden NULLIF column, the checks of
// "Next", a saved mapping shown again, and the preview's field headers.
#include "session/ConvertSession.h"
#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "support/emulator/Fixture.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/FieldMapController.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/FieldMapView.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QStyleOptionViewItem>
#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Fixture;

using test::ChooseAsUser;
using test::Click;
using test::PageButton;
using Strings = std::vector<std::string>;

// The target emulator gets three DB2 tables: MAPPED and XYZ with three fields each, and XY with
// two. A TableToTable wizard is shown on its destination page.
class ColumnMapping : public testing::Test {
protected:
    ColumnMapping() {
        Fixture target;
        target.AddTable("DB2INST1", "MAPPED").Columns("ID INTEGER NOT NULL, ORDER_DATE DATE, NOTE VARCHAR(20)");
        target.AddTable("DB2INST1", "XYZ").Columns("X VARCHAR(10), Y VARCHAR(10), Z VARCHAR(10)");
        target.AddTable("DB2INST1", "XY").Columns("X VARCHAR(10), Y VARCHAR(10)");
        bed.target.Load(target);
        wizard = test::NewWizard(bed, "TableToTable");
        wizard->Host().show();
        wizard->ShowPage(wizard->DestinationPage());
    }

    TWizardPage& Destination() const { return wizard->DestinationPage(); }
    QTableWidget& Grid() const { return Child<QTableWidget>(Destination(), field_map_names::kGrdFields); }
    TFieldMapController& Controller() const { return wizard->Configuration().FieldMap(); }
    TFieldMapView& View() const { return Controller().MapView(); }
    TSourceOptions& Source() const { return wizard->Session().SourceSet().Source(); }
    TDestOptions& Dest() const { return wizard->Session().DestSet().Dest(); }
    // The source as a reader of these columns and sample values would
    // leave it, then the destination table chosen as the user does.
    void MapOnto(const Strings& columns, const std::vector<Strings>& sample, const char* table) {
        Source().OriginColumns = columns;
        Source().SampleRowList = sample;
        ChooseAsUser(Child<QComboBox>(Destination(), dest_names::kCbbDestTable), table);
    }
    // Each row as "include;source;field;format;nullif".
    Strings Rows() const {
        Strings rows;
        for (int r = 0; r < View().RowCount(); ++r) {
            rows.push_back(std::string(View().Include(r) ? "+" : "-") + ";" + View().SourceColumn(r) + ";" +
                           View().GetDestField(r) + ";" + View().Format(r) + ";" + View().NullIf(r));
        }
        return rows;
    }
    // Chooses the field in the row's Table Field cell as the user does: the
    // cell's drop-down editor, committed, with no row selected.
    void ChooseField(int row, const QString& field) {
        // With no row selected, the edit applies to the row of the edited cell.
        Grid().clearSelection();
        const QModelIndex cell = Grid().model()->index(row, 2);
        QAbstractItemDelegate& delegate = *Grid().itemDelegateForColumn(2);
        // The editor comes straight from column 2's delegate rather than from the view, and is
        // destroyed when the method ends.
        const std::unique_ptr<QWidget> editor(delegate.createEditor(Grid().viewport(), QStyleOptionViewItem(), cell));
        auto& box = dynamic_cast<QComboBox&>(*editor);
        delegate.setEditorData(&box, cell);
        box.setCurrentIndex(box.findText(field));
        // setModelData commits the choice the way the view does when editing ends.
        delegate.setModelData(&box, Grid().model(), cell);
    }
    // The format proposed for ORDER_DATE from the sample column of the row.
    std::string Detected(int row = 1) const { return Controller().DetectFormat("ORDER_DATE", row); }

    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> wizard;
};

// The NULLIF column is hidden, and its width is shared equally between the source and field name
// columns.
TEST_F(ColumnMapping, TheGridHasFiveColumnsAndHidesNullIfGivingItsWidthAway) {
    const QHeaderView& header = *Grid().horizontalHeader();
    Strings captions;
    for (int c = 0; c < Grid().columnCount(); ++c) captions.push_back(Grid().horizontalHeaderItem(c)->text().toStdString());
    EXPECT_EQ(captions, (Strings{"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"}));
    EXPECT_TRUE(Grid().isColumnHidden(4));
    EXPECT_FALSE(Grid().isColumnHidden(3));
    EXPECT_EQ(header.sectionSize(1), header.sectionSize(2));
    EXPECT_GT(header.sectionSize(1), 170) << "the NULLIF column's width went to the name columns";
}

// ORDER.DATE matches ORDER_DATE with '.' read as '_', and gets YYYY-MM-DD from the sample
// "2021-03-04". With no names in common, columns map by position only when there are enough
// fields. Otherwise field, format and NULLIF stay empty.
TEST_F(ColumnMapping, AutomaticMappingByNameByUnderscoredNameAndByPosition) {
    struct Case {
        const char* name;
        Strings columns;
        const char* table;
        Strings rows;
    };
    const Case cases[] = {
        {"ORDER.DATE goes to ORDER_DATE", {"id", "ORDER.DATE", "NOTE"}, "MAPPED",
         {"+;id;ID;;NULL", "+;ORDER.DATE;ORDER_DATE;YYYY-MM-DD;NULL", "+;NOTE;NOTE;;NULL"}},
        {"no name in common, as many fields", {"A", "B", "C"}, "XYZ",
         {"+;A;X;;NULL", "+;B;Y;;NULL", "+;C;Z;;NULL"}},
        {"no name in common, fewer fields", {"A", "B", "C"}, "XY",
         {"+;A;;;", "+;B;;;", "+;C;;;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MapOnto chooses the table again, so each case maps from scratch.
        MapOnto(c.columns, {{"7", "2021-03-04", "first"}}, c.table);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(ColumnMapping, ChoosingAFieldProposesTheFormatOfTheEditedRow) {
    MapOnto({"A", "WHEN", "C"}, {{"1", "2021-03-04", "x"}}, "MAPPED");
    // Row 1's field and format are cleared first, so the format seen afterwards can only come from
    // the choice.
    View().SetDestField(1, "");
    View().SetFormat(1, "");
    ChooseField(1, "ORDER_DATE");
    EXPECT_EQ(Rows()[1], "+;WHEN;ORDER_DATE;" + Controller().DetectFormat("ORDER_DATE", 1) + ";NULL");
    EXPECT_FALSE(View().Format(1).empty());
    // A field that is not a date or number gets no format, so the proposed format is cleared.
    ChooseField(1, "NOTE");
    EXPECT_EQ(Rows()[1], "+;WHEN;NOTE;;NULL");
    EXPECT_EQ(Grid().item(0, 3)->text(), "") << "the other rows keep their format";
}

// Each case starts from a valid Append mapping and breaks it one way. Next must refuse with one
// message and stay on the page. Rows are named 1-based, so row index 1 is field #2.
TEST_F(ColumnMapping, NextChecksTheMappingAndNamesTheRow) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* message;
        int selectedRow;  // -1: the focus stays
    };
    const Case cases[] = {
        {"nothing ticked", [&] { Click(Child<QPushButton>(Destination(), wizard_names::kBtnSelectNone)); },
         "please select table fields.", -1},
        {"a row without a field", [&] { View().SetDestField(1, ""); }, "please config field #2", 1},
        {"two rows, one field", [&] { View().SetDestField(2, "ID"); },
         "field #3 should not same as field #1 please change it.", 2},
        {"the update key unmapped",
         [&] {
             ChooseAsUser(Child<QComboBox>(Destination(), dest_names::kCbbLoadType), "Upsert");
             ChooseAsUser(Child<QComboBox>(Destination(), dest_names::kCbbUpdateKey), "ID");
             View().SetInclude(0, false);
         },
         "Please check Update Key: ID", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The load type is reset to Append each time, so the Upsert case does not leak into later
        // ones.
        ChooseAsUser(Child<QComboBox>(Destination(), dest_names::kCbbLoadType), "Append");
        MapOnto({"ID", "ORDER.DATE", "NOTE"}, {{"1", "2021-03-04", "x"}}, "MAPPED");
        bed.services.messages.clear();
        Grid().clearSelection();
        c.change();
        Click(PageButton(Destination(), wizard_names::kBtnNext));
        EXPECT_EQ(bed.services.messages, Strings{c.message});
        EXPECT_EQ(wizard->Host().CurrentPage(), &Destination());
        if (c.selectedRow >= 0) {
            EXPECT_EQ(View().SelectedRow(), c.selectedRow);
        }
    }
    // An unchanged mapping passes Next and moves on to the summary page.
    ChooseAsUser(Child<QComboBox>(Destination(), dest_names::kCbbLoadType), "Append");
    MapOnto({"ID", "ORDER.DATE", "NOTE"}, {{"1", "2021-03-04", "x"}}, "MAPPED");
    bed.services.messages.clear();
    Click(PageButton(Destination(), wizard_names::kBtnNext));
    EXPECT_TRUE(bed.services.messages.empty()) << bed.services.messages.front();
    EXPECT_EQ(wizard->Host().CurrentPage(), static_cast<QWidget*>(&wizard->SummaryPage()));
}

// Committing keeps only the ticked rows as fields. The map string still holds every row as
// "include;source;field;format;0", with -1 for ticked and 0 for unticked, joined by '|'.
TEST_F(ColumnMapping, ACommittedMappingKeepsTheTickedRowsAndWritesNullAsNull) {
    MapOnto({"ID", "ORDER.DATE", "NOTE"}, {{"1", "2021-03-04", "x"}}, "MAPPED");
    View().SetInclude(1, false);
    Controller().Commit();
    ASSERT_EQ(Dest().FieldCount(), 2);
    EXPECT_EQ(Dest().FieldName(0), "ID");
    EXPECT_EQ(Dest().FieldName(1), "NOTE");
    EXPECT_EQ(Dest().FieldNullIf(0), "NULL");
    EXPECT_EQ(Dest().FieldNullIf(1), "NULL");
    EXPECT_EQ(Controller().GridToMapString(), "-1;ID;ID;;0|0;ORDER.DATE;ORDER_DATE;" + Detected() + ";0|-1;NOTE;NOTE;;0");

    // Shown again from the model: the unticked row has no field.
    View().SetRowCount(0);
    // The model holds fields only for the ticked rows, so when rebuilt from it the unticked row
    // shows no field.
    Controller().ModelToView();
    EXPECT_EQ(Rows(), (Strings{"+;ID;ID;;NULL", "-;ORDER.DATE;;;NULL", "+;NOTE;NOTE;;NULL"}));
}

TEST_F(ColumnMapping, AMappingWithPositionsTheSelectionLacksShowsNoField) {
    MapOnto({"ID", "ORDER.DATE", "NOTE"}, {{"1", "2021-03-04", "x"}}, "MAPPED");
    // Fields for every row: the k-th ticked row takes the field at the
    // selection's place of source position k, and position 1 (the unticked
    // ORDER.DATE) has none there, so the NOTE row gets no field.
    Source().ClearColumns();
    Source().AddColumn(0, "ID");
    Source().AddColumn(2, "NOTE");
    Dest().ClearFields();
    for (const char* field : {"ID", "NOTE", "ORDER_DATE"}) Dest().AddField({field, "", "NULL"});
    View().SetRowCount(0);
    Controller().ModelToView();
    const Strings rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "+;ID;ID;;NULL");
    EXPECT_EQ(rows[1], "-;ORDER.DATE;;;NULL");
    // The ticked NOTE row is left with no field, format or NULLIF.
    EXPECT_EQ(rows[2], "+;NOTE;;;");
}

// The preview tests reuse the same emulator setup and wizard.
class Preview : public ColumnMapping {};

// The sample rows of Orders appear under the destination field names. An unticked column keeps its
// place but has no header and zero width. Ticking all rows again brings back its header.
TEST_F(Preview, TheSampleRowsShowUnderTheirFieldsAndUntickedColumnsHide) {
    ChooseAsUser(Child<QComboBox>(wizard->FirstPage(), source_names::kCbbSourceTable), "Orders");
    Click(PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
    ASSERT_EQ(Child<QComboBox>(Destination(), dest_names::kCbbDestTable).currentText(), "ORDERS");
    View().SetInclude(1, false);
    Click(PageButton(Destination(), wizard_names::kBtnNext));
    const auto& grid = Child<QTableWidget>(wizard->SummaryPage(), summary_names::kGrdPreview);
    Strings headers;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QTableWidgetItem* item = grid.horizontalHeaderItem(c);
        // A column with no header item is recorded as an empty name.
        headers.push_back(item ? item->text().toStdString() : "");
    }
    EXPECT_EQ(headers, (Strings{"ID", "", "AMOUNT"}));
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.item(2, 2)->text(), "100.00");
    EXPECT_EQ(grid.columnWidth(1), 0) << "the unticked Customer column is hidden";
    EXPECT_GT(grid.columnWidth(0), 0);

    Click(PageButton(wizard->SummaryPage(), wizard_names::kBtnBack));
    Click(Child<QPushButton>(Destination(), wizard_names::kBtnSelectAll));
    Click(PageButton(Destination(), wizard_names::kBtnNext));
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "CUSTOMER");
}

}  // namespace
}  // namespace tabvane
