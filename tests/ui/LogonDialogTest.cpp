// The combined logon dialog and the DB2 client folder dialog.
#include "access/Connection.h"
#include "db/CLIDriverFolder.h"
#include "db/DBObjectFactory.h"
#include "ui/ConfigCliDlg.h"
#include "ui/DB2LogonForm.h"
#include "ui/DBLogonForm.h"
#include "ui/MsSqlLogonForm.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/PageStates.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;
using test::Shown;

class LogonDialogCombined : public testing::Test {
protected:
    LogonDialogCombined() : dialog(bed.Source(), bed.Dest(), bed.services) {}

    // The tab index doubles as the side: 0 is the SQL Server source page and 1 the DB2 target
    // page, as CaptionsNameTheSides checks.
    QWidget& Page(int side) { return *dialog.Tabs().widget(side); }
    // Fills only the page of the given side with the bed's values, then presses that page's own
    // connect button; any side other than 0 is treated as the DB2 page.
    void Connect(int side) {
        if (side == 0) {
            test::WindowTestBed::FillSqlServerPage(Page(0));
        } else {
            test::WindowTestBed::FillDb2Page(Page(1));
        }
        Click(Child<QPushButton>(Page(side), "btnConnect"));
    }

    // Declared before dialog so that it is constructed first, because the dialog's initializer
    // reads bed.Source(), bed.Dest() and bed.services; members are initialized in declaration
    // order.
    test::WindowTestBed bed;
    TZIVeDILogonForm dialog;
};

// Besides captions and tab texts, this checks that the first page reports the multi-logon use mode
// that the combined dialog gives its pages.
TEST_F(LogonDialogCombined, CaptionsNameTheSides) {
    EXPECT_EQ(dialog.windowTitle(), "Tabvane Logon");
    EXPECT_EQ(dialog.Tabs().tabText(0), "SQL Server (Source)");
    EXPECT_EQ(dialog.Tabs().tabText(1), "DB2 (Target)");
    // dynamic_cast yields nullptr when the tab's widget is not of that page class, so these pin
    // the concrete class behind each tab.
    EXPECT_NE(dynamic_cast<TMsSqlLogonForm*>(&Page(0)), nullptr);
    EXPECT_NE(dynamic_cast<TDB2LogonForm*>(&Page(1)), nullptr);
    EXPECT_EQ(dialog.Page(0).FormUseMode(), TFormUseMode::fumMultiLogon);
}

// The handler runs while Execute holds the dialog modally. The first Ok, with nothing connected,
// names the source and activates tab 0 even though tab 1 was current. The second Ok, with only the
// source connected, names the target and activates tab 1. The third Ok, with both sides connected,
// closes the dialog, so Execute returns true.
TEST_F(LogonDialogCombined, OkWithASideMissingActivatesItsTabWithTheMessage) {
    std::vector<int> tabsAfterOk;
    bed.services.OnModal("TZIVeDILogonForm", [&](QDialog&) {
        dialog.Tabs().setCurrentIndex(1);
        Click(Child<QPushButton>(dialog, "btnOk"));
        tabsAfterOk.push_back(dialog.Tabs().currentIndex());
        Connect(0);
        Click(Child<QPushButton>(dialog, "btnOk"));
        tabsAfterOk.push_back(dialog.Tabs().currentIndex());
        // After the second Ok the target side is still missing, so the dialog must still be shown.
        EXPECT_TRUE(dialog.isVisible());
        Connect(1);
        Click(Child<QPushButton>(dialog, "btnOk"));
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(bed.services.messages,
              (std::vector<std::string>{"Please log on to source SQL Server", "Please log on to target DB2"}));
    // Worked through: tab 1 current and nothing connected, Ok gives tab 0; source connected, Ok
    // gives tab 1.
    EXPECT_EQ(tabsAfterOk, (std::vector<int>{0, 1}));
    EXPECT_EQ(Shown(Child<QLabel>(Page(0), "lblConnect")), "Connected.");
}

// Escape rejects the dialog, but a side connected while it was shown stays connected after the
// cancel.
TEST_F(LogonDialogCombined, CancelKeepsAConnectedSourceAndExecuteIsFalse) {
    bed.services.OnModal("TZIVeDILogonForm", [&](QDialog&) {
        Connect(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(bed.Source().GetConnection().Connected());
    EXPECT_FALSE(bed.Dest().GetConnection().Connected());
}

// Enter in the password box connects the current page instead of acting as Ok, so the dialog stays
// open. A second showing must re-read each side's state.
TEST_F(LogonDialogCombined, EachShowingRefreshesBothStatusesAndEnterConnectsTheShownPage) {
    bed.services.OnModal("TZIVeDILogonForm", [&](QDialog&) {
        test::WindowTestBed::FillDb2Page(Page(1));
        dialog.Tabs().setCurrentIndex(1);
        QTest::keyClick(&Child<QLineEdit>(Page(1), "edtPassword"), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter connected the page, the dialog stays";
        Click(Child<QPushButton>(dialog, "btnCancel"));
    });
    dialog.Execute();
    EXPECT_TRUE(bed.Dest().GetConnection().Connected());

    // Logs off outside the dialog, so the label can only read "Not Connected." again if the status
    // is refreshed when the dialog is shown.
    bed.Dest().GetLogon().Logoff();
    bed.services.OnModal("TZIVeDILogonForm", [&](QDialog&) {
        EXPECT_EQ(Shown(Child<QLabel>(Page(1), "lblConnect")), "Not Connected.");
        Click(Child<QPushButton>(dialog, "btnCancel"));
    });
    dialog.Execute();
}

// Filling the SQL Server database list closes the source connection, so an Ok afterwards asks for
// the source again even though both sides were connected.
TEST_F(LogonDialogCombined, FillingTheDatabaseListAsksToLogOnToTheSourceAgain) {
    bed.services.OnModal("TZIVeDILogonForm", [&](QDialog&) {
        Connect(0);
        Connect(1);
        // The static_cast relies on page 0 being a TMsSqlLogonForm, which CaptionsNameTheSides
        // checks.
        static_cast<TMsSqlLogonForm&>(dialog.Page(0)).DropDownDatabases();
        Click(Child<QPushButton>(dialog, "btnOk"));
        EXPECT_TRUE(dialog.isVisible());
        Click(Child<QPushButton>(dialog, "btnCancel"));
    });
    // Cancel after the refused Ok leaves Execute false, and only the one message was shown.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(bed.services.messages, std::vector<std::string>{"Please log on to source SQL Server"});
}

// A folder of blanks counts as empty: Ok is refused with a message and the dialog stays. A real
// path closes the dialog and is stored, which GetCLIDriverFolder reads back. The next showing
// starts from the stored folder, and Cancel makes Execute false.
TEST(LogonDialogCliFolder, OkStoresTheFolderAndRefusesAnEmptyOne) {
    test::WindowTestBed bed;
    TConfigCliDlg dialog;
    bed.services.OnModal("TConfigCliDlg", [&](QDialog& shown) {
        auto& folder = Child<QLineEdit>(shown, "edtFolder");
        test::Type(folder, "   ");
        // The buttons are found through the button box by their standard role, not by object name.
        Click(*shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        EXPECT_TRUE(shown.isVisible());
        test::Type(folder, "/opt/ibm/clidriver");
        Click(*shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    EXPECT_TRUE(dialog.Execute(bed.services));
    EXPECT_EQ(bed.services.messages, std::vector<std::string>{"Please enter DB2 CLI driver folder."});
    EXPECT_EQ(GetCLIDriverFolder(), "/opt/ibm/clidriver");

    bed.services.OnModal("TConfigCliDlg", [&](QDialog& shown) {
        EXPECT_EQ(Child<QLineEdit>(shown, "edtFolder").text(), "/opt/ibm/clidriver") << "the stored folder";
        Click(*shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    EXPECT_FALSE(dialog.Execute(bed.services));
}

// The handler rejects the folder dialog at once; only the fact that the DB2 page's
// ConfigureCliDriver opened it modally is checked.
TEST(LogonDialogCliFolder, TheDb2PagesLinkOpensIt) {
    test::WindowTestBed bed;
    TZIVeDILogonForm logon(bed.Source(), bed.Dest(), bed.services);
    bed.services.OnModal("TConfigCliDlg", [](QDialog& shown) { shown.reject(); });
    static_cast<TDB2LogonForm&>(logon.Page(1)).ConfigureCliDriver();
    EXPECT_EQ(bed.services.modals, std::vector<std::string>{"TConfigCliDlg"});
}

}  // namespace
}  // namespace tabvane
