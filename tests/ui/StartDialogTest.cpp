// The start dialog: its links, the recent sessions of each kind, and the
// "Do not show on start" flag; what the main window does with a choice.
#include "factory/AppSettings.h"
#include "platform/RegistryStore.h"
#include "session/RecentList.h"
#include "ui/StartTaskDlg.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;

// Recent-list source handed to each dialog: it answers two files for "QueryToTable", in that
// order, and an empty list for every other type, so only kind 1's drop-down gets actions.
std::vector<std::string> RecentOf(const std::string& convertType) {
    if (convertType == "QueryToTable") return {"/s/orders.ulq", "/s/old.ulq"};
    return {};
}

TEST(StartDialog, LinksChooseAWizardOrASessionAndClose) {
    test::TempHome home;
    TStartTaskDlg dialog(RecentOf);
    EXPECT_EQ(dialog.windowTitle(), "Start a task - Tabvane");
    const char* links[] = {"Import From Table", "Import From Query", "Import All Tables", "Import Similar Tables"};
    // The kind index follows the order of the links array; a link's text only has to contain its
    // label, so indexOf finds it anywhere in the text.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_NE(dialog.WizardLink(kind).text().indexOf(links[kind]), -1) << links[kind];
        EXPECT_NE(dialog.SessionLink(kind).text().indexOf(links[kind]), -1) << links[kind];
    }
    // The dialog is shown first so that isVisible turning false proves the link closed it.
    dialog.show();
    // Kind 3's wizard link chooses "TableSetToTable" with no session and accepts the dialog.
    emit dialog.WizardLink(3).linkActivated("open");
    ASSERT_TRUE(dialog.Choice());
    EXPECT_EQ(dialog.Choice()->convertType, "TableSetToTable");
    EXPECT_FALSE(dialog.Choice()->session);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The dialog can be chosen from again after accepting. A session link gives kind 0's type with
    // an empty file name; the main-window test below shows the file is then asked for.
    emit dialog.SessionLink(0).linkActivated("open");
    EXPECT_EQ(dialog.Choice()->convertType, "TableToTable");
    EXPECT_TRUE(dialog.Choice()->session);
    EXPECT_EQ(dialog.Choice()->sessionFile, "");
}

TEST(StartDialog, EachKindsDropDownListsItsRecentSessions) {
    test::TempHome home;
    TStartTaskDlg dialog(RecentOf);
    QMenu& queries = dialog.RecentMenu(1);
    ASSERT_EQ(queries.actions().size(), 2);
    EXPECT_EQ(queries.actions()[0]->text(), "/s/orders.ulq");
    EXPECT_TRUE(dialog.RecentMenu(0).actions().isEmpty());
    // The second action picks its own file, "/s/old.ulq", not the first in the list.
    queries.actions()[1]->trigger();
    ASSERT_TRUE(dialog.Choice());
    EXPECT_EQ(dialog.Choice()->convertType, "QueryToTable");
    EXPECT_EQ(dialog.Choice()->sessionFile, "/s/old.ulq");
}

TEST(StartDialog, DoNotShowOnStartWritesTheFlag) {
    test::TempHome home;
    TStartTaskDlg dialog(RecentOf);
    auto& notShow = Child<QCheckBox>(dialog, "chkNotShowLaunch");
    EXPECT_FALSE(notShow.isChecked());
    // Each toggle writes the flag to the registry at once, without accepting the dialog: checked
    // stores "-1", unchecked "0".
    notShow.setChecked(true);
    EXPECT_EQ(RegistryStore().ReadString(kProductRegistryKey, "NotShowLaunch"), "-1");
    notShow.setChecked(false);
    EXPECT_EQ(RegistryStore().ReadString(kProductRegistryKey, "NotShowLaunch"), "0");
    // A dialog made after the flag is written reads it when it is constructed.
    WriteNotShowLaunch(true);
    TStartTaskDlg again(RecentOf);
    EXPECT_TRUE(Child<QCheckBox>(again, "chkNotShowLaunch").isChecked());
}

TEST(StartDialog, TheMainWindowOpensWhatWasChosenWithTheSessionsRecentList) {
    test::WindowTestBed bed;
    TRecentList similar;
    // The similar-tables recent list is filled under its registry key before the form exists, so
    // the dialog the form opens lists "/s/regions.uls" in RecentMenu(3).
    similar.SetKey("Software\\Orvindel\\Tabvane\\SimilarTablesSessions");
    similar.Add("/s/regions.uls");
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    // Handlers given to OnModal act on the dialog when the form shows it modally; this one opens
    // kind 3's only recent session.
    bed.services.OnModal("TStartTaskDlg", [](QDialog& dialog) {
        auto& start = static_cast<TStartTaskDlg&>(dialog);
        ASSERT_EQ(start.RecentMenu(3).actions().size(), 1);
        start.RecentMenu(3).actions()[0]->trigger();
    });
    form->ShowStartDialog();
    bed.services.OnModal("TStartTaskDlg", [](QDialog& dialog) {
        emit static_cast<TStartTaskDlg&>(dialog).SessionLink(1).linkActivated("open");
    });
    // The second choice names no file, so the form asks for one. The answer "/s/orders" is
    // launched as "/s/orders.ulq", with the extension added.
    bed.services.fileAnswers.push_back("/s/orders");
    form->ShowStartDialog();
    // Each choice is launched in turn as a (convert type, session file) pair.
    EXPECT_EQ(bed.launcher.launched,
              (std::vector<std::pair<std::string, std::string>>{{"TableSetToTable", "/s/regions.uls"},
                                                                {"QueryToTable", "/s/orders.ulq"}}));
}

}  // namespace
}  // namespace tabvane
