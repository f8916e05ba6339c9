/*
 * Tests the application singleton through TTestApp, a TDBConvertApp subclass that records in a
 * Trace what ran instead of opening a window or processing arguments. Make builds the object and
 * passes ownership to Adopt, after which Instance returns it. The fixture destroys it and clears
 * the error presenter after each test. The tests cover the Instance accessors, how the session
 * factory is wired to both sides' factories, the choice between a window and a command-line run,
 * exception handling, the exception log, system info and the ExitStatus ordering.
 */
#include "app/ClassRegistration.h"
#include "app/DBConvertApp.h"
#include "log/ErrorWindow.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "session/ZIVeDISessionObjectFactory.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::ReadAll;
using test::MessageOf;
using test::TempHome;

// What the test application did.
struct Trace {
    // Set by RunWindow and RunCommandLine, so a test can tell which of the two Run chose.
    bool ranWindow = false;
    // IsWindowMode as seen inside RunWindow, while the window is "open".
    bool windowModeDuringWindow = false;
    bool ranCommandLine = false;
    // Makes CreateObjects throw before the base class creates anything.
    bool failCreate = false;
    // Runs inside RunWindow, so a test can log or handle errors during the window.
    std::function<void()> inWindow;
};

class TTestApp : public TDBConvertApp {
public:
    // The constructor is private, so this is the only way to build one. The TApp reference Adopt
    // returns is cast back to TTestApp. A second Make while an instance exists throws SilentAbort.
    static TTestApp& Make(Trace& trace, std::vector<std::string> arguments,
                          const std::string& executable = "/usr/bin/Tabvane.exe") {
        return dynamic_cast<TTestApp&>(Adopt(std::unique_ptr<TApp>(new TTestApp(trace, std::move(arguments), executable))));
    }
    void RunWindow() override {
        trace_.ranWindow = true;
        trace_.windowModeDuringWindow = IsWindowMode();
        if (trace_.inWindow) trace_.inWindow();
    }
    ExitStatus RunCommandLine() override {
        trace_.ranCommandLine = true;
        // Partly, unlike the Success the window run gives, so a test can see which path set the
        // status.
        return ExitStatus::Partly;
    }

protected:
    // Read back through SourceDBType and DestDBType.
    std::string InitSourceDBType() const override { return "MsSql"; }
    std::string InitDestDBType() const override { return "DB2"; }
    std::unique_ptr<TSessionObjectFactory> NewSessionObjectFactory() const override {
        return std::make_unique<TZIVeDISessionObjectFactory>();
    }
    void CreateObjects() override {
        // Simulates a class lookup failing during construction; a test expects this exact text in
        // the error presenter.
        if (trace_.failCreate) throw Error("Can not find class type: UDB2DBHelper.TDB2DBHelper");
        TDBConvertApp::CreateObjects();
    }

private:
    TTestApp(Trace& trace, std::vector<std::string> arguments, const std::string& executable)
        : TDBConvertApp(std::move(arguments), executable), trace_(trace) {}
    // A reference to a Trace owned by the fixture or a test, which must outlive the app; TearDown
    // destroys the app first.
    Trace& trace_;
};

// Frees the singleton whatever a test did.
class AppTest : public testing::Test {
protected:
    // Registers the product classes the base CreateObjects looks up.
    AppTest() { RegisterProductClasses(); }
    void TearDown() override {
        // Runs even when a test fails midway, so no singleton leaks into the next test. Clearing
        // the presenter drops lambdas that capture the test's locals.
        TApp::DestroyInstance();
        SetErrorPresenter(nullptr);
    }
    // Gives the tests a temporary data home; the exception log is read from under DataHome.
    TempHome home_;
    Trace trace_;
};


TEST_F(AppTest, AccessorsFailWithoutAnApplicationObject) {
    // Each accessor's message names its own class.
    EXPECT_EQ(MessageOf([] { TApp::Instance(); }), "TApp not create.");
    EXPECT_EQ(MessageOf([] { TConvertApp::Instance(); }), "TConvertApp not create.");
    EXPECT_EQ(MessageOf([] { TDBConvertApp::Instance(); }), "TDBConvertApp not create.");
}

TEST_F(AppTest, ConstructionPublishesTheSingletonAndItsDatabaseTypes) {
    TTestApp& app = TTestApp::Make(trace_, {});
    EXPECT_EQ(&TDBConvertApp::Instance(), &app);
    EXPECT_EQ(app.SourceDBType(), "MsSql");
    EXPECT_EQ(app.DestDBType(), "DB2");
    EXPECT_EQ(app.AppName(), "Tabvane");
    EXPECT_FALSE(app.SessionObjectFactory().Context().fixedDateTimeText);
}

TEST_F(AppTest, ConstructionGivesTheSessionsBothSidesFactories) {
    TTestApp& app = TTestApp::Make(trace_, {});
    const TSessionContext& context = app.SessionObjectFactory().Context();
    EXPECT_EQ(context.sourceDB, app.SourceDBObjectFactory());
    EXPECT_EQ(context.destDB, app.DestDBObjectFactory());
    ASSERT_EQ(context.sourceConvert, &app.SourceConvertObjectFactory());
    ASSERT_EQ(context.destConvert, &app.DestConvertObjectFactory());
    EXPECT_FALSE(context.windowMode);
    // Each convert factory uses the connection of the database factory on its own side.
    EXPECT_EQ(app.SourceConvertObjectFactory().GetConnection(), &app.SourceDBObjectFactory()->GetConnection());
    EXPECT_EQ(app.DestConvertObjectFactory().GetConnection(), &app.DestDBObjectFactory()->GetConnection());
    // A ".ula" path counts as a session file.
    EXPECT_TRUE(app.SessionObjectFactory().IsSessionFile("/tmp/a.ula"));
    // The logon batch file creator holds the same logon option objects the app hands out.
    EXPECT_EQ(app.LogonBatchFileCreator().SourceLogon, app.GetSourceLogonOption());
    EXPECT_EQ(app.LogonBatchFileCreator().TargetLogon, app.GetDestLogonOption());
    EXPECT_NE(app.GetSourceLogonOption(), nullptr);
}

TEST_F(AppTest, SecondConstructionIsASilentAbort) {
    TTestApp& first = TTestApp::Make(trace_, {});
    Trace other;
    // The second Make throws SilentAbort and the first object stays the instance.
    EXPECT_THROW(TTestApp::Make(other, {}), SilentAbort);
    EXPECT_EQ(&TApp::Instance(), &first);
}

TEST_F(AppTest, FailedConstructionIsShownAndEndsSilently) {
    std::vector<std::string> shown;
    SetErrorPresenter([&](const std::string& text) { shown.push_back(text); });
    trace_.failCreate = true;
    // The construction error reaches the presenter exactly once, Make ends with SilentAbort, and
    // no instance is left behind.
    EXPECT_THROW(TTestApp::Make(trace_, {"session=a.uld"}), SilentAbort);
    EXPECT_EQ(shown, std::vector<std::string>{"Can not find class type: UDB2DBHelper.TDB2DBHelper"});
    EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(AppTest, AnyArgumentMeansACommandLineRun) {
    // Any argument, even one without '=', makes this a command-line run, and Run returns what
    // RunCommandLine gave.
    TTestApp& app = TTestApp::Make(trace_, {"anything"});
    EXPECT_TRUE(app.IsCommandLine());
    EXPECT_EQ(app.Run(), ExitStatus::Partly);
    EXPECT_TRUE(trace_.ranCommandLine);
    EXPECT_FALSE(trace_.ranWindow);
    EXPECT_FALSE(app.IsWindowMode());
}

TEST_F(AppTest, WindowModeWritesErrorsToTheExceptionLogOfTheExecutableName) {
    trace_.inWindow = [] {
        GetGlobalLogger().Info("not in the exception log");
        GetGlobalLogger().Error("escaped");
    };
    // The log folder is named after the executable's file name, lowercased: "/opt/tools/Renamed"
    // gives "renamed".
    TTestApp& app = TTestApp::Make(trace_, {}, "/opt/tools/Renamed");
    EXPECT_EQ(app.Run(), ExitStatus::Success);
    EXPECT_TRUE(trace_.windowModeDuringWindow);
    const std::string log = ReadAll(home_.DataHome() + "/renamed/exception.log");
    // Only error-level lines reach exception.log, each ending in CRLF.
    EXPECT_NE(log.find("] [error]\tescaped\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("not in the exception log"), std::string::npos);
    // Once Run has returned, errors no longer reach the exception log, so the file is unchanged.
    GetGlobalLogger().Error("after the window closed");
    EXPECT_EQ(ReadAll(home_.DataHome() + "/renamed/exception.log"), log);
}

TEST_F(AppTest, HandleExceptionLogsAndShowsOnlyInWindowMode) {
    std::vector<std::string> shown;
    SetErrorPresenter([&](const std::string& text) { shown.push_back(text); });
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    // The "x=1" argument makes this a command-line app, whose HandleException logs but shows
    // nothing.
    TTestApp& app = TTestApp::Make(trace_, {"x=1"});
    app.HandleException(Error("outside a window"));
    EXPECT_TRUE(shown.empty());
    // Destroyed so a second, windowed app can be made; the same trace_ is reused.
    TTestApp::DestroyInstance();
    TTestApp& windowed = TTestApp::Make(trace_, {});
    trace_.inWindow = [&] { windowed.HandleException(Error("Bad value")); };
    windowed.Run();
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_EQ(shown, std::vector<std::string>{"Bad value"});
    EXPECT_TRUE(log.Has("[error]\toutside a window"));
    EXPECT_TRUE(log.Has("[error]\tBad value"));
}

TEST_F(AppTest, SystemInfoHasThreeLabelledLines) {
    // The first line starts with "Linux", followed by the labelled language and decimal separator
    // lines, in that order and CRLF-separated.
    const std::string info = TTestApp::Make(trace_, {}).GetSystemInfo();
    const auto first = info.find("\r\nSystem Language: ");
    const auto second = info.find("\r\nSystem Decimal Separator: ");
    ASSERT_NE(first, std::string::npos) << info;
    ASSERT_NE(second, std::string::npos) << info;
    EXPECT_LT(first, second);
    EXPECT_EQ(info.substr(0, 5), "Linux");
}

TEST(ExitStatusTest, WorseOutcomeWins) {
    // Success ranks below Partly, which ranks below Failed; Worse returns the higher rank.
    EXPECT_EQ(Worse(ExitStatus::Success, ExitStatus::Partly), ExitStatus::Partly);
    EXPECT_EQ(Worse(ExitStatus::Failed, ExitStatus::Partly), ExitStatus::Failed);
    EXPECT_EQ(Worse(ExitStatus::Success, ExitStatus::Success), ExitStatus::Success);
}

}  // namespace
}  // namespace tabvane
