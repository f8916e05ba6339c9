// Saving a session from the windows, without a window: the confirmation,
// the save dialog's name check, backups, recent lists, the batch file.
#include "platform/Files.h"
#include "session/EmulatedSides.h"
#include "session/ItemSourceSetOptions.h"
#include "session/SessionSaver.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::ReadAll;
using test::WriteAll;

// Answers as a user would, and remembers what it was shown.
class FakeSaveUI : public ISessionSaveUI {
public:
    // Records each question and answers with answerYes.
    bool ConfirmYesNo(const std::string& text) override {
        confirmations.push_back(text);
        return answerYes;
    }
    // Cancel returns an empty result without a check; otherwise the typed name goes through the
    // real name check with the requested extension, and a refused name comes back as Cancel.
    TSaveDialogResult ShowSaveDialog(const TSaveDialogRequest& request) override {
        requests.push_back(request);
        if (button == TSaveDialogResult::Button::Cancel) return {};
        const TSessionFileNameCheck check = CheckSessionFileName(typedName, request.DefaultExt);
        return {check.Passed() ? button : TSaveDialogResult::Button::Cancel, check.FileName};
    }

    bool answerYes = true;
    std::string typedName;
    TSaveDialogResult::Button button = TSaveDialogResult::Button::Ok;
    std::vector<std::string> confirmations;
    std::vector<TSaveDialogRequest> requests;
};

class FakeBatchFileMaker : public ISessionBatchFileMaker {
public:
    void MakeBatchFile(const std::string& sessionFile) override { files.push_back(sessionFile); }
    std::vector<std::string> files;
};

class SessionSaverTest : public testing::Test {
protected:
    // The manager asks ui_ and batch_ instead of a window, so each test can set the answers and
    // read what was asked.
    SessionSaverTest() : sides_(test::SampleSource(), test::SampleTarget()) {
        manager_.SetUI(&ui_);
        manager_.SetBatchFileMaker(&batch_);
    }

    // A TableToTable session with only the tables and a load type set; the schemas in the expected
    // descriptions come from the sample sides.
    std::unique_ptr<TConvertSession> TableSession() {
        auto session = sides_.NewSession("TableToTable");
        auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
        source.SetItemName("Orders");
        auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().Dest());
        dest.SetDestTableName("ORDERS");
        dest.SetLoadTypeName("Append");
        return session;
    }

    test::EmulatedSides sides_;
    FakeSaveUI ui_;
    FakeBatchFileMaker batch_;
    TSessionManager manager_;
};

TEST_F(SessionSaverTest, NameChecksOfTheSaveDialog) {
    const std::string documents = sides_.home.Documents() + "/Tabvane/";
    EXPECT_EQ(CheckSessionFileName("  ", "uld").Message, "Please choose/enter Sessoin file.");
    const TSessionFileNameCheck bare = CheckSessionFileName("monthly orders", "uld");
    EXPECT_TRUE(bare.Passed()) << bare.Message;
    // Blanks become underscores, the extension is added, and a bare name goes to the Tabvane
    // folder in the user's documents.
    EXPECT_EQ(bare.FileName, documents + "monthly_orders.uld");
    EXPECT_EQ(ReadAll(bare.FileName), "\r\n") << "a new file holds one empty line";
    const std::string kept = sides_.home.File("kept.ulq");
    WriteAll(kept, "[Load]\r\n");
    EXPECT_EQ(CheckSessionFileName(kept, "ulq").FileName, kept);
    EXPECT_EQ(ReadAll(kept), "[Load]\r\n") << "an existing file is left as it is";
    // A name that already has an extension keeps it, even one other than the requested one.
    EXPECT_EQ(CheckSessionFileName(sides_.home.File("with ext.txt"), "uld").FileName, sides_.home.File("with ext.txt"));
    ::mkdir(sides_.home.File("locked").c_str(), 0500);
    const TSessionFileNameCheck refused = CheckSessionFileName(sides_.home.File("locked/s"), "uls");
    // Root ignores the permission bits, so the refusal is only checked for other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(refused.Message, "Can not create Session file \"" + sides_.home.File("locked/s.uls") +
                                       "\": Permission denied, please select another file.");
    }
}

TEST_F(SessionSaverTest, ANewTableSessionIsOfferedForSavingAndSavedWhereTheUserSays) {
    auto session = TableSession();
    EXPECT_FALSE(session->IsEmpty()) << "a one-item session always counts its item";
    // A new session that was never saved and is not empty is offered, with its description in the
    // question.
    EXPECT_TRUE(manager_.ConfirmSave(*session));
    ASSERT_EQ(ui_.confirmations.size(), 1u);
    EXPECT_EQ(ui_.confirmations[0], "Save changed session now?\r\nFrom : DB: SourceDb, Table: dbo.Orders\r\nTo : DB: "
                                    "TARGETDB, Table: DB2INST1.ORDERS");
    ui_.answerYes = false;
    EXPECT_FALSE(manager_.ConfirmSave(*session));
    ui_.answerYes = true;

    ui_.typedName = "orders copy";
    // This button also asks the batch file maker to make a batch file for the saved file.
    ui_.button = TSaveDialogResult::Button::SaveAndMakeBatchFile;
    EXPECT_TRUE(manager_.SaveAs(*session));
    const std::string file = sides_.home.Documents() + "/Tabvane/orders_copy.uld";
    EXPECT_EQ(session->FileName(), file);
    // The name check had just created the file with one line break; the save writes over it and
    // keeps no backup of that.
    EXPECT_FALSE(FileExists(file + ".bak")) << "the empty line the name check wrote is not worth a backup";
    EXPECT_EQ(batch_.files, std::vector<std::string>{file});
    ASSERT_EQ(ui_.requests.size(), 1u);
    EXPECT_EQ(ui_.requests[0].Filter, "Import From Table Session(*.uld)|*.uld");
    EXPECT_EQ(ui_.requests[0].DefaultExt, "uld");
    EXPECT_EQ(ui_.requests[0].Description,
              "Save Session (From : DB: SourceDb, Table: dbo.Orders  To : DB: TARGETDB, Table: DB2INST1.ORDERS)");
    // The saved file becomes the only entry in the TableToTable recent list.
    EXPECT_EQ(session->RecentList().Names(), std::vector<std::string>{file});

    // Saved and unchanged: not offered again; another load type is a change.
    ui_.confirmations.clear();
    EXPECT_FALSE(manager_.ConfirmSave(*session));
    EXPECT_TRUE(ui_.confirmations.empty());
    dynamic_cast<TTableDestOptions&>(session->DestSet().Dest()).SetLoadTypeName("Replace");
    EXPECT_TRUE(manager_.ConfirmSave(*session));

    // Saving again keeps the previous content as a backup.
    const std::string before = ReadAll(file);
    ui_.typedName = file;
    ui_.button = TSaveDialogResult::Button::Ok;
    EXPECT_TRUE(manager_.SaveAs(*session));
    EXPECT_EQ(ReadAll(file + ".bak"), before);
    EXPECT_EQ(batch_.files.size(), 1u) << "OK makes no batch file";
    ui_.button = TSaveDialogResult::Button::Cancel;
    session->Misc().ErrorsToAllow = 99;
    // Cancel writes nothing; SaveAs still returns true because the session's file exists, and the
    // file still holds ErrorsToAllow=0, not 99.
    EXPECT_TRUE(manager_.SaveAs(*session)) << "cancelled, the session's file still exists";
    EXPECT_NE(ReadAll(file).find("ErrorsToAllow=0"), std::string::npos) << "nothing was written";
}

TEST_F(SessionSaverTest, ATablesToTablesSessionWithoutTablesIsNotOffered) {
    auto session = sides_.NewSession("TableSetToTableSet");
    EXPECT_TRUE(session->IsEmpty());
    EXPECT_FALSE(manager_.ConfirmSave(*session));
    EXPECT_TRUE(ui_.confirmations.empty());
}

TEST_F(SessionSaverTest, TheRecentListKeepsTheTenNewestSessions) {
    auto session = TableSession();
    std::vector<std::string> files;
    // Eleven saves to eleven files: the list then holds s10 down to s1, since s0 dropped out when
    // the eleventh was added.
    for (int i = 0; i < 11; ++i) {
        files.push_back(sides_.home.File("s" + std::to_string(i) + ".uld"));
        session->SaveToFile(files.back());
    }
    // Loading s3 moves it to the front, so the list reads s3, s10, s9 down to s4, then s2 and s1:
    // still ten.
    auto opened = sides_.LoadSession(files[3]);
    const std::vector<std::string> names = opened->RecentList().Names();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], files[3]);
    EXPECT_EQ(names[1], files[10]);
    EXPECT_EQ(std::find(names.begin(), names.end(), files[0]), names.end()) << "the oldest dropped out";
    EXPECT_TRUE(sides_.NewSession("QueryToTable")->RecentList().Names().empty()) << "one list per convert type";
}

TEST(SessionManager, WithoutAWindowSavingSaysWhy) {
    TSessionManager manager;
    // A minimal task session that is never empty, with nothing to save or load.
    struct NoSession : TTaskSession {
        bool SameAs(const TTaskSession&) const override { return true; }
        void SaveModels(IniDocument&) const override {}
        bool IsEmpty() const override { return false; }
        std::unique_ptr<TTaskSession> NewSameKind() const override { return nullptr; }
        std::string GetDescription() const override { return {}; }
        void LoadModels(IniDocument&) override {}
    } session;
    // With no UI set, the manager has nobody to ask for a file name and throws this message.
    EXPECT_EQ(test::MessageOf([&] { manager.SaveAs(session); }),
              "Sessions cannot be saved here: there is no window to ask where.");
}

}  // namespace
}  // namespace tabvane
