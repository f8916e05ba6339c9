/*
 * Tests the debug buffer that collects global log lines and the error capture that decides whether
 * a closing error message is shown through the error presenter.
 */
#include "log/DebugHelper.h"
#include "log/ErrorWindow.h"
#include "log/Logger.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Start is called twice, and finding the message at a single position proves that only one copy of
// each line is kept. Each line is stored with a leading field, then a tab, the level prefix, the
// message and CRLF.
TEST(DebugHelper, DebugBufferReceivesEverythingLoggedToGlobal) {
    TDebugHelper::Start();
    TDebugHelper::Start();  // once only
    TDebugHelper::ClearLog();
    GetGlobalLogger().Debug("TUniDBReader.Open");
    const std::string log = TDebugHelper::GetLog();
    EXPECT_NE(log.find("\t[debug]\tTUniDBReader.Open\r\n"), std::string::npos);
    EXPECT_EQ(log.find("TUniDBReader.Open"), log.rfind("TUniDBReader.Open"));
    TDebugHelper::ClearLog();
    EXPECT_EQ(TDebugHelper::GetLog(), "");
}

// HasErrors stays false until AttachErrorCapture; info lines do not count, an error line does.
// CheckErrors shows the message once and clears the recorded errors. The capture and the presenter
// are global, so both are reset at the end.
TEST(ExceptionStat, CheckErrorsShowsTheMessageOnlyAfterAnErrorWasLogged) {
    std::vector<std::string> shown;
    SetErrorPresenter([&](const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(TExceptionStat::HasErrors()) << "no capture buffer outside window mode";
    TExceptionStat::AttachErrorCapture();
    GetGlobalLogger().Info("not an error");
    TExceptionStat::CheckErrors("Convert Has Exception.");
    EXPECT_TRUE(shown.empty());
    GetGlobalLogger().Error("Insert failed");
    EXPECT_TRUE(TExceptionStat::HasErrors());
    TExceptionStat::CheckErrors("Convert Has Exception.");
    EXPECT_EQ(shown, std::vector<std::string>{"Convert Has Exception."});
    EXPECT_FALSE(TExceptionStat::HasErrors());
    TExceptionStat::DetachErrorCapture();
    SetErrorPresenter(nullptr);
}

}  // namespace
}  // namespace tabvane
