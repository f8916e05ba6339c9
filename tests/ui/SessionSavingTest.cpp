// Saving sessions from the wizard and opening them again: the save dialog's
// name checks, which button asks for a batch file, what Close offers to
// save and when it stays open, the start dialog's recent sessions, and a
// saved session whose file has gone.
#include "platform/Files.h"
#include "platform/Folders.h"
#include "session/ConvertSession.h"
#include "session/RecentList.h"
#include "support/TempFolder.h"
#include "ui/SessionSaveDlg.h"
#include "ui/StartTaskDlg.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "ui/wizard/WizardLauncher.h"
#include "uilogic/wizard/ConvertSessionSaveLoadAgent.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

using test::Child;
using test::ChooseAsUser;
using test::Click;
using test::PageButton;
using test::Type;
using Strings = std::vector<std::string>;

// Tests the session save dialog and the wizard's paths that save, close and reopen sessions, on a
// test bed whose services record messages, questions, modal dialogs and file dialog titles instead
// of showing them. The shared request gives each save dialog its filter, the "uld" extension and
// the description shown in its label. The fixture builds a Table To Table wizard filled up to its
// summary, scripts the save dialog's answer ahead of time through a modal hook, and counts page
// closings. Tests then read the recorded lists, the dialog's Result, the files written under the
// bed's home folder, and the session files handed to the batch file maker.
const TSaveDialogRequest kTableSession{"", "Import Table Session File (*.uld)|*.uld", "uld",
                                       "Save Session (From : dbo.Orders  To : DB2INST1.ORDERS)"};

class SessionSaving : public testing::Test {
protected:
    // A Table To Table wizard filled from Orders into ORDERS, at its summary.
    std::unique_ptr<TConvertWizard> FilledWizard() {
        // The host is shown before any click so that its pages and buttons are on screen as they
        // would be for a user.
        std::unique_ptr<TConvertWizard> made = test::NewWizard(bed, "TableToTable");
        made->Host().show();
        // Choosing the source table is the only input the first page gets; the destination page is
        // passed with whatever it fills in by itself.
        ChooseAsUser(Child<QComboBox>(made->FirstPage(), source_names::kCbbSourceTable), "Orders");
        Click(PageButton(made->FirstPage(), wizard_names::kBtnNext));
        Click(PageButton(made->DestinationPage(), wizard_names::kBtnNext));
        // EXPECT rather than ASSERT, so the wizard is still returned when a page refuses Next; the
        // recorded messages are printed to show which check stopped it.
        EXPECT_EQ(made->Host().CurrentPage(), static_cast<QWidget*>(&made->SummaryPage()))
            << testing::PrintToString(bed.services.messages);
        return made;
    }
    // The save dialog's answer: the name typed, then the button clicked.
    void AnswerSaveDialog(const std::string& typed, const char* button) {
        // The handler runs later, when a TSessionSaveDlg is shown modally, so typed is captured by
        // value; a captured reference could outlive the caller's string.
        bed.services.OnModal("TSessionSaveDlg", [typed, button](QDialog& dialog) {
            Type(Child<QLineEdit>(dialog, "edtSessionFile"), QString::fromStdString(typed));
            Click(Child<QPushButton>(dialog, button));
        });
    }
    // Counts each page's closing.
    void CountClosings(TConvertWizard& made) {
        // Every page's closed signal is counted, so a test can compare the total with
        // Pages().size() to tell that the whole wizard closed, and zero to tell that it stayed.
        for (TWizardPage* page : made.Pages()) QObject::connect(page, &TWizardPage::closed, [this] { ++closings; });
    }

    test::WindowTestBed bed;
    // Never reset here; a test sets it to zero itself before counting a new wizard.
    int closings = 0;
};

TEST_F(SessionSaving, EachRefusedNameKeepsTheDialogOpenWithItsMessage) {
    // A plain file named "plain", so any path under it cannot be created and the dialog's create
    // check fails.
    test::WriteAll(bed.home.File("plain"), "not a folder");
    struct Case {
        std::string typed;
        std::string shown;    // the box afterwards
        std::string message;  // its start
    };
    const std::string blocked = bed.home.File("plain") + "/orders.uld";
    // Blank names keep what was typed, spaces included. The last case shows that a refused name
    // still gets ".uld" put into the box: ".../orders" becomes ".../orders.uld".
    const Case cases[] = {
        {"", "", "Please choose/enter Sessoin file."},
        {"   ", "   ", "Please choose/enter Sessoin file."},
        {blocked, blocked, "Can not create Session file \"" + blocked + "\": "},
        {bed.home.File("plain") + "/orders", blocked, "Can not create Session file \"" + blocked + "\": "},
    };
    // A fresh dialog per case, clicked once with each button, so each case records exactly two
    // messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bed.services.messages.clear();
        TSessionSaveDlg dialog(kTableSession, bed.services);
        dialog.show();
        for (const char* button : {"btnOk", "btnSaveAndMakeBatchFile"}) {
            Type(dialog.FileBox(), QString::fromStdString(c.typed));
            Click(Child<QPushButton>(dialog, button));
            EXPECT_TRUE(dialog.isVisible()) << button;
            // A refused name leaves the result at Cancel, as if the dialog had never been
            // answered.
            EXPECT_EQ(dialog.Result().ClosedWith, TSaveDialogResult::Button::Cancel);
            EXPECT_EQ(test::Text(dialog.FileBox()), c.shown);
        }
        ASSERT_EQ(bed.services.messages.size(), 2u);
        for (const std::string& message : bed.services.messages) {
            // rfind(prefix, 0) == 0 is a starts-with test; only the start is compared because the
            // text after the colon varies.
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
            // Only the create failure carries the advice to pick another file; the blank-name
            // message does not.
            if (c.message.rfind("Can not", 0) == 0) {
                EXPECT_NE(message.find(", please select another file."), std::string::npos) << message;
            }
        }
    }
}

TEST_F(SessionSaving, TheBoxShowsTheCompletedNameAndOnlyTheBatchButtonAsksForABatchFile) {
    // A bare name is completed into this folder, with spaces turned to underscores and ".uld"
    // added: "my orders" becomes folder + "/my_orders.uld".
    const std::string folder = bed.home.Documents() + "/Tabvane";
    struct Case {
        std::string typed;
        const char* button;
        std::string chosen;  // the completed name; empty when cancelled
        TSaveDialogResult::Button closedWith;
    };
    // A full path that already ends in ".uld" is kept as typed; Cancel leaves FileName empty even
    // though a name was typed.
    const Case cases[] = {
        {"my orders", "btnOk", folder + "/my_orders.uld", TSaveDialogResult::Button::Ok},
        {"my orders", "btnSaveAndMakeBatchFile", folder + "/my_orders.uld",
         TSaveDialogResult::Button::SaveAndMakeBatchFile},
        {bed.home.File("elsewhere.uld"), "btnOk", bed.home.File("elsewhere.uld"), TSaveDialogResult::Button::Ok},
        {bed.home.File("elsewhere"), "btnCancel", "", TSaveDialogResult::Button::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " " + c.button);
        TSessionSaveDlg dialog(kTableSession, bed.services);
        EXPECT_EQ(dialog.windowTitle(), "Save Session");
        EXPECT_EQ(Child<QLabel>(dialog, "lblDescription").text().toStdString(), kTableSession.Description);
        // In a Qt button text, "&&" shows a single ampersand rather than marking a shortcut key.
        EXPECT_EQ(Child<QPushButton>(dialog, "btnSaveAndMakeBatchFile").text(), "Save && Make Batch File");
        dialog.show();
        Type(dialog.FileBox(), QString::fromStdString(c.typed));
        Click(Child<QPushButton>(dialog, c.button));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Result().ClosedWith, c.closedWith);
        EXPECT_EQ(dialog.Result().FileName, c.chosen);
        if (!c.chosen.empty()) {
            EXPECT_EQ(test::Text(dialog.FileBox()), c.chosen);
            // After the dialog closes with Ok or the batch button, the completed file exists on
            // disk.
            EXPECT_TRUE(FileExists(c.chosen));
        }
    }
    // No case here, including Cancel, records any message.
    EXPECT_TRUE(bed.services.messages.empty()) << bed.services.messages.front();

    // The whole road from the run page: only the batch button hands the
    // saved file to the batch file maker.
    const std::unique_ptr<TConvertWizard> made = FilledWizard();
    // Goes straight to the run page, whose save button saves the whole session.
    made->ShowPage(made->ConvertPage());
    // Each button paired with the session files the batch file maker should receive: none for Ok,
    // and the saved file for the batch button.
    const std::pair<const char*, Strings> roads[] = {{"btnOk", {}},
                                                     {"btnSaveAndMakeBatchFile", {bed.home.File("road.uld")}}};
    for (const auto& [button, batchFiles] : roads) {
        AnswerSaveDialog(bed.home.File("road"), button);
        // Cleared on each pass so that the second pass checks only its own hand-off.
        bed.batchFiles.sessionFiles.clear();
        Click(PageButton(made->ConvertPage(), run_names::kBtnSaveConfig));
        // "road" is completed to road.uld on both passes, so the second save writes over the
        // first.
        EXPECT_EQ(made->Session().FileName(), bed.home.File("road.uld")) << button;
        // The written file holds the source table chosen in FilledWizard.
        EXPECT_NE(test::ReadAll(bed.home.File("road.uld")).find("SourceTable=Orders"), std::string::npos) << button;
        EXPECT_EQ(bed.batchFiles.sessionFiles, batchFiles) << button;
    }
}

TEST_F(SessionSaving, TheBrowseButtonPutsTheChosenNameWithItsExtensionInTheBox) {
    TSessionSaveDlg dialog(kTableSession, bed.services);
    // The queued answer has no extension; the browse button adds ".uld" before putting it in the
    // box.
    bed.services.fileAnswers.push_back(bed.home.File("picked"));
    Click(Child<QToolButton>(dialog, "btnSessionFile"));
    EXPECT_EQ(test::Text(dialog.FileBox()), bed.home.File("picked.uld"));
    // The file dialog is recorded by its title alone.
    EXPECT_EQ(bed.services.fileDialogs, Strings{"Save Session"});
}

// What Close on the run page offers to save, and whether the wizard closes.
TEST_F(SessionSaving, CloseOffersOnlyChangedSessionsThatAreNotEmpty) {
    // A session saved from its pages, to open again.
    const std::string saved = bed.home.File("orders.uld");
    {
        // Kept in its own block so this wizard is destroyed before the cases build theirs; Save
        // goes through the save dialog, which is answered with the saved path.
        const std::unique_ptr<TConvertWizard> made = FilledWizard();
        AnswerSaveDialog(saved, "btnOk");
        ASSERT_TRUE(made->Configuration().Agent().Save());
    }
    // A shown Table To Table wizard, with the saved session opened in it
    // when asked, then changed by the step given.
    const auto shown = [&](bool opened, const std::function<void(TConvertWizard&)>& change) {
        auto made = test::NewWizard(bed, "TableToTable");
        made->Host().show();
        if (opened) made->Configuration().Agent().Load(saved);
        change(*made);
        return made;
    };
    const auto unchanged = [](TConvertWizard&) {};
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TConvertWizard>()> make;
        bool offered;
    };
    const Case cases[] = {
        {"a new session never saved", [&] { return FilledWizard(); }, true},
        // A one-table session always names its destination's database, so
        // it is never empty.
        {"a new session with nothing chosen", [&] { return shown(false, unchanged); }, true},
        // A set session with no table chosen is empty: nothing to save.
        {"a new set session with no table chosen",
         [&] {
             // A set wizard shown without ticking or choosing anything.
             auto made = test::NewWizard(bed, "TableSetToTableSet");
             made->Host().show();
             return made;
         },
         false},
        {"an opened session unchanged", [&] { return shown(true, unchanged); }, false},
        {"an opened session with another load type",
         [&] {
             // Changing only the load type is enough to mark an opened session as changed.
             return shown(true, [](TConvertWizard& made) {
                 ChooseAsUser(Child<QComboBox>(made.DestinationPage(), dest_names::kCbbLoadType), "Replace");
             });
         },
         true},
    };
    // Each case answers No, so the wizard should close with no save dialog, whether or not the
    // question was asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TConvertWizard> made = c.make();
        // Reset before connecting, since CountClosings only adds to the count.
        closings = 0;
        CountClosings(*made);
        bed.services.questions.clear();
        bed.services.confirmAnswer = false;
        made->ShowPage(made->ConvertPage());
        Click(PageButton(made->ConvertPage(), run_names::kBtnClose));
        if (c.offered) {
            ASSERT_EQ(bed.services.questions.size(), 1u);
            // The question puts the session's file name, or its description when it has no file,
            // after a CRLF.
            EXPECT_EQ(bed.services.questions[0],
                      "Save changed session now?\r\n" + made->Session().FileNameOrDescription());
        } else {
            EXPECT_TRUE(bed.services.questions.empty()) << bed.services.questions.front();
        }
        // All pages close in every case, whether or not saving was offered.
        EXPECT_EQ(closings, static_cast<int>(made->Pages().size())) << "No: the wizard closes";
        EXPECT_FALSE(made->Host().isVisible());
    }
    EXPECT_TRUE(bed.services.messages.empty()) << bed.services.messages.front();
}

TEST_F(SessionSaving, CloseAfterARefusedCheckStaysOpenAndYesSavesBeforeClosing) {
    const std::unique_ptr<TConvertWizard> made = FilledWizard();
    CountClosings(*made);
    // The update key of Update left empty: the destination page refuses.
    ChooseAsUser(Child<QComboBox>(made->DestinationPage(), dest_names::kCbbLoadType), "Update");
    // Clears the update key directly, leaving the Update load type with no key.
    Child<QComboBox>(made->DestinationPage(), dest_names::kCbbUpdateKey).setCurrentIndex(-1);
    made->ShowPage(made->ConvertPage());
    // Yes is answered, yet the page check runs before any save dialog is shown.
    bed.services.confirmAnswer = true;
    Click(PageButton(made->ConvertPage(), run_names::kBtnClose));
    // The question is asked first; then the destination page's check refuses, so no save dialog
    // opens and no page closes.
    EXPECT_EQ(bed.services.questions.size(), 1u);
    EXPECT_EQ(bed.services.messages, Strings{"select update key"});
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(made->Host().isVisible());
    EXPECT_EQ(std::count(bed.services.modals.begin(), bed.services.modals.end(), "TSessionSaveDlg"), 0);

    // Put right, Yes shows the save dialog and the wizard closes after it.
    ChooseAsUser(Child<QComboBox>(made->DestinationPage(), dest_names::kCbbUpdateKey), "ID");
    // With the key chosen, the same Close saves through the scripted dialog and then closes every
    // page.
    AnswerSaveDialog(bed.home.File("closing"), "btnOk");
    Click(PageButton(made->ConvertPage(), run_names::kBtnClose));
    EXPECT_EQ(closings, static_cast<int>(made->Pages().size()));
    EXPECT_TRUE(FileExists(bed.home.File("closing.uld")));
    // The saved file holds the corrected key, so the save happened after the fix and not before.
    EXPECT_NE(test::ReadAll(bed.home.File("closing.uld")).find("UpdateKey=ID"), std::string::npos);
}

TEST_F(SessionSaving, TheStartDialogListsRecentSessionsNewestFirst) {
    const std::unique_ptr<TConvertWizard> made = FilledWizard();
    // second.uld is saved twice; the list keeps one entry for it and moves it to the front, giving
    // second, third, first.
    for (const char* name : {"first.uld", "second.uld", "third.uld", "second.uld"}) {
        made->Session().SaveToFile(bed.home.File(name));
    }
    // The start dialog reads recent files through this function, one list for each convert type it
    // is asked for.
    const auto recent = [this](const std::string& convertType) {
        return bed.App().SessionObjectFactory().RecentSessionFiles(convertType);
    };
    TStartTaskDlg dialog(recent);
    Strings listed;
    for (QAction* action : dialog.RecentMenu(0).actions()) listed.push_back(action->text().toStdString());
    EXPECT_EQ(listed, (Strings{bed.home.File("second.uld"), bed.home.File("third.uld"), bed.home.File("first.uld")}));
    // The second menu stays empty because every save here comes from the one wizard.
    EXPECT_TRUE(dialog.RecentMenu(1).actions().isEmpty());
}

TEST_F(SessionSaving, ASessionFileThatIsGoneIsNamedAndNothingOpens) {
    TWizardLauncher launcher(bed.App().SessionObjectFactory(), bed.services);
    const std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(
        TMainFormSetup{bed.App(), bed.services, launcher, bed.scheduler, nullptr, nullptr});
    bed.LogOn(*form);
    const std::string gone = bed.home.File("gone.uld");
    // A recent list holding only the missing file, stored under the key that the start dialog's
    // first menu reads, as the first case relies on.
    TRecentList recent;
    recent.SetKey("Software\\Orvindel\\Tabvane\\TableSessions");
    recent.Add(gone);
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"from the recent drop-down",
         [&] {
             // Picks the first entry of the first recent menu as soon as the start dialog is
             // shown.
             bed.services.OnModal("TStartTaskDlg",
                                  [](QDialog& dialog) { static_cast<TStartTaskDlg&>(dialog).RecentMenu(0).actions()[0]->trigger(); });
             form->ShowStartDialog();
         }},
        {"chosen in the file dialog",
         [&] {
             // The queued answer has no extension; it is completed to gone.uld, as the expected
             // message shows.
             bed.services.fileAnswers.push_back(bed.home.File("gone"));
             form->Action(MainCommand::TableToTableSession)->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.services.messages.clear();
        bed.services.modals.clear();
        c.open();
        // Both ways name the completed path in the same message.
        EXPECT_EQ(bed.services.messages, Strings{"session file: " + gone + " not exists."});
        // The wizard window is never shown after the message.
        EXPECT_EQ(
            std::count(bed.services.modals.begin(), bed.services.modals.end(), wizard_names::kConvertWizardWindow), 0);
    }
}

}  // namespace
}  // namespace tabvane
