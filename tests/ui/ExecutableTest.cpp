#include "platform/Process.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tabvane {
namespace {

std::string Executable() { return std::string(std::getenv("TABVANE_BINARY_DIR")) + "/tabvane"; }

// Starts the executable with the arguments and extra environment.
pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        const std::string program = Executable();
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits up to the timeout; the exit status, or -1 while still running.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

TEST(Executable, AnyArgumentRunsWithoutADisplayAndExits) {
    test::TempHome home;
    const std::string log = home.File("run.log");
    const pid_t pid = Start({"anything=1", "logfile=" + log}, {"DISPLAY=", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="});
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(60)), 1) << "no logon values: the run fails";
    EXPECT_NE(test::ReadAll(log).find("] [error]\tCan not logon Source DB, no cmd params, no ini values.\r\n"),
              std::string::npos);
}

TEST(Executable, HelpPrintsEveryOptionAndSucceeds) {
    test::TempHome home;
    const ProcessResult help = RunProcess({Executable(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"session=", "workspace=", "source_sql=", "dest_sql=", "sql=", "logfile=",
                               "mssql_password=", "db2_unicode=", "hostname="}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const ProcessResult version = RunProcess({Executable(), "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("tabvane ", 0), 0u) << version.output;
}

TEST(Executable, WindowModeStaysInItsMessageLoopUntilClosed) {
    test::TempHome home;
    const pid_t pid = Start({}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(3)), -1) << "the window closed by itself";
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace
}  // namespace tabvane
