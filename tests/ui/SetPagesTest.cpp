// The source-set page of the set wizards on the emulators: the schema's
// tables listed and ticked, "Select All" / "Select None", "Show Views"
// and another schema listing again with every table ticked, the check of
// an empty choice, and "Next" handing the ticked tables to the session.
#include "session/ConvertSession.h"
#include "session/DestOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/TableSourceOptions.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QCheckBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::ChooseAsUser;
using test::Click;
using test::PageButton;
using Strings = std::vector<std::string>;

// Tests the first page of a TableSetToTable wizard, which the fixture's constructor builds and
// shows afresh for each test. Rows() reads the page's grid, taking the tick from column 0 and the
// name from column 1, and marks unticked rows with a leading "-", so one vector comparison checks
// the order and the ticks together. Tests press the page's buttons, tick boxes directly or choose
// a schema, and then compare Rows(), the recorded messages, the current page and what the session
// holds after Next.
class SetPages : public testing::Test {
protected:
    SetPages() {
        wizard = test::NewWizard(bed, "TableSetToTable");
        wizard->Host().show();
    }
    TWizardPage& First() const { return wizard->FirstPage(); }
    QTableWidget& List() const { return Child<QTableWidget>(First(), wizard_names::kGrdTableList); }
    // The listed tables as "name" when ticked, "-name" when not.
    Strings Rows() const {
        Strings rows;
        for (int r = 0; r < List().rowCount(); ++r) {
            const bool ticked = List().item(r, 0)->checkState() == Qt::Checked;
            rows.push_back((ticked ? "" : "-") + List().item(r, 1)->text().toStdString());
        }
        return rows;
    }
    // Sets the tick state directly on the grid item, without going through a click.
    void Untick(int row) const { List().item(row, 0)->setCheckState(Qt::Unchecked); }

    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> wizard;
};

TEST_F(SetPages, ListsTheSchemasTablesTickedAndSelectsAllOrNone) {
    EXPECT_EQ(Child<QComboBox>(First(), source_names::kCbbSourceSchema).currentText(), "dbo");
    EXPECT_EQ(Rows(), (Strings{"Customers", "Orders"}));
    // The first page hides Back, since there is no page before it.
    EXPECT_FALSE(PageButton(First(), wizard_names::kBtnBack).isVisibleTo(&First()));
    Click(PageButton(First(), wizard_names::kBtnSelectNone));
    EXPECT_EQ(Rows(), (Strings{"-Customers", "-Orders"}));
    Click(PageButton(First(), wizard_names::kBtnSelectAll));
    EXPECT_EQ(Rows(), (Strings{"Customers", "Orders"}));
    EXPECT_EQ(wizard->Steps().front().first, "Open Source");
    // The wizard's steps are counted as listed; "Open Source" is the first.
    EXPECT_EQ(wizard->Steps().size(), 4u);
}

TEST_F(SetPages, ShowViewsAndAnotherSchemaListAgainWithEveryTableTicked) {
    // The first row is unticked before listing again, so the following check shows that showing
    // views ticks every row once more.
    Untick(0);
    Click(Child<QCheckBox>(First(), source_names::kChkShowViews));
    EXPECT_EQ(Rows(), (Strings{"Customers", "Orders", "BigOrders"}));
    Untick(1);
    ChooseAsUser(Child<QComboBox>(First(), source_names::kCbbSourceSchema), "sales");
    // Orders was unticked before the schema changed, and the new schema's list still comes back
    // fully ticked.
    EXPECT_EQ(Rows(), Strings{"Regions"});
    EXPECT_TRUE(bed.services.messages.empty());
}

TEST_F(SetPages, NothingTickedIsRefusedWithPleaseSelectItems) {
    Click(PageButton(First(), wizard_names::kBtnSelectNone));
    Click(PageButton(First(), wizard_names::kBtnNext));
    EXPECT_EQ(bed.services.messages, Strings{"Please select items."});
    // The refusal keeps the wizard on the first page.
    EXPECT_EQ(wizard->Host().CurrentPage(), &First());
}

TEST_F(SetPages, NextHandsTheTickedTablesToTheSessionAndPointsAtTheFirst) {
    Untick(0);
    Click(PageButton(First(), wizard_names::kBtnNext));
    EXPECT_TRUE(bed.services.messages.empty()) << bed.services.messages.front();
    EXPECT_EQ(wizard->Host().CurrentPage(), &wizard->DestinationPage());
    // dynamic_cast to a reference throws std::bad_cast if the session's source set has another
    // type, which fails the test.
    auto& set = dynamic_cast<TNItemSourceSetOptions&>(wizard->Session().SourceSet());
    EXPECT_EQ(set.Choice().ChosenItems(), Strings{"Orders"});
    const auto& source = dynamic_cast<const TTableSourceOptions&>(set.Source());
    EXPECT_EQ(source.GetItemName(), "Orders");
    // After Next, the destination table is named from the first ticked table.
    EXPECT_EQ(Child<QComboBox>(wizard->DestinationPage(), dest_names::kCbbDestTable).currentText(), "ORDERS");
    // A destination inside a set wizard is marked as part of a set.
    EXPECT_TRUE(wizard->Session().DestSet().Dest().InSet);
}

}  // namespace
}  // namespace tabvane
