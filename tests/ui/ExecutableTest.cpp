/*
 * Tests the two built programs as separate processes found in the folder named by
 * TABVANE_BINARY_DIR. Start forks and execs the command-line program with extra environment
 * entries, and WaitFor polls that child until it exits or a timeout passes. The remaining tests
 * use RunProcess and check each run's exit code and output. They cover a run with arguments but no
 * logon values, --help and --version, which shared libraries each program links, the one-line
 * message and status 1 when no display can be used or the window program is missing, and a window
 * run that stays open until it is terminated.
 */
#include "platform/Process.h"
#include "platform/Programs.h"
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

// The path is the binary folder plus "/" plus the name, so both programs are looked up in the same
// folder.
std::string ProgramPath(const std::string& name) { return std::string(std::getenv("TABVANE_BINARY_DIR")) + "/" + name; }
std::string Executable() { return ProgramPath(kCommandLineProgram); }

// Starts the executable with the arguments and extra environment.
pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    // Only the child, where fork returned 0, takes the branch below; the parent gets the child's
    // pid back.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // putenv keeps the given pointers, which stay valid because the child's copy of the
        // strings lives until execv replaces the process; an entry such as "DISPLAY=" sets the
        // variable to empty.
        for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        const std::string program = Executable();
        // argv[0] is the program path itself, and the list ends with nullptr as execv requires.
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // Code after the if runs only in the parent, because a successful execv never returns and a
    // failing one reaches _exit(127).
    return pid;
}

// Waits up to the timeout; the exit status, or -1 while still running.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes waitpid return at once; a child that ended without a normal exit, for
        // example by a signal, is reported as 128.
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        // Polling every 20 ms means a result can come up to one interval after the child exits.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

TEST(Executable, AnyArgumentRunsWithoutADisplayAndExits) {
    test::TempHome home;
    const std::string log = home.File("run.log");
    // Empty DISPLAY and WAYLAND_DISPLAY leave xcb with no display to open, while the arguments
    // make the program run without a window and write its log to the given file.
    const pid_t pid = Start({"anything=1", "logfile=" + log}, {"DISPLAY=", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="});
    // Exit status 1 is expected because no logon values are given, within a 60-second limit.
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(60)), 1) << "no logon values: the run fails";
    // The log line must match exactly, including the tab after the level and the closing "\r\n".
    EXPECT_NE(test::ReadAll(log).find("] [error]\tCan not logon Source DB, no cmd params, no ini values.\r\n"),
              std::string::npos);
}

TEST(Executable, HelpPrintsEveryOptionAndSucceeds) {
    test::TempHome home;
    const ProcessResult help = RunProcess({Executable(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Each string must appear somewhere in the help text, so option names are checked but not
    // their order.
    for (const char* option : {"session=", "workspace=", "source_sql=", "dest_sql=", "sql=", "logfile=",
                               "mssql_password=", "mssql_auth=server|windows", "db2_unicode=1|0", "hostname="}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const ProcessResult version = RunProcess({Executable(), "--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can only match at the start, so this checks that the version output
    // begins with "tabvane ".
    EXPECT_EQ(version.output.rfind("tabvane ", 0), 0u) << version.output;
}

TEST(Executable, CommandLineProgramLinksNoQt) {
    // ldd lists the shared libraries the command-line program needs, and it must fail the test if
    // ldd itself fails.
    const ProcessResult libraries = RunProcess({"ldd", Executable()});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.output;
    EXPECT_NE(libraries.output.find("libodbc"), std::string::npos) << libraries.output;
    EXPECT_EQ(libraries.output.find("libQt"), std::string::npos) << libraries.output;
    const ProcessResult window = RunProcess({"ldd", ProgramPath(kWindowProgram)});
    EXPECT_NE(window.output.find("libQt6Widgets"), std::string::npos) << window.output;
}

// Without a display, or with one that cannot be opened, both programs end
// with one line that points to the command line, and status 1: no abort.
TEST(Executable, WithoutADisplayEitherProgramSaysSoInOneLine) {
    test::TempHome home;
    struct Case {
        const char* program;
        std::vector<std::string> environment;
    };
    // env -u removes a variable from the child's environment; the second list sets DISPLAY to a
    // display number with no server behind it.
    const std::vector<std::string> noDisplay = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    // No X server listens on display 947 here.
    const std::vector<std::string> unreachable = {"-u", "WAYLAND_DISPLAY", "DISPLAY=:947", "QT_QPA_PLATFORM=xcb"};
    const Case cases[] = {{kCommandLineProgram, noDisplay},
                          {kWindowProgram, noDisplay},
                          {kCommandLineProgram, unreachable},
                          {kWindowProgram, unreachable}};
    for (const Case& c : cases) {
        std::vector<std::string> command = {"env"};
        command.insert(command.end(), c.environment.begin(), c.environment.end());
        command.push_back(ProgramPath(c.program));
        const ProcessResult run = RunProcess(command);
        // The second environment entry, "DISPLAY" or "WAYLAND_DISPLAY", tells the no-display cases
        // from the unreachable ones in the trace.
        SCOPED_TRACE(std::string(c.program) + " " + c.environment[1]);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(run.output.rfind("tabvane: ", 0), 0u) << run.output;
        // The first newline must be the last character, so the output is exactly one line; an
        // empty output would also pass this line, but the prefix check above rules that out.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
        EXPECT_NE(run.output.find("tabvane --help"), std::string::npos) << run.output;
    }
}

TEST(Executable, WithoutTheWindowProgramTheCommandLineProgramSaysSo) {
    test::TempFolder folder;
    // The program is copied alone into an empty folder, so the window program cannot be found next
    // to it.
    const std::string alone = folder.File(kCommandLineProgram);
    ASSERT_EQ(RunProcess({"cp", Executable(), alone}).exitCode, 0);
    const ProcessResult run = RunProcess({"env", "DISPLAY=:947", alone});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The message names the path where the window program was looked for, which is the copy's own
    // folder.
    EXPECT_EQ(run.output, "tabvane: the window is not installed (no " + folder.File(kWindowProgram) +
                              "). To run a session without a window: tabvane session=FILE logfile=FILE (tabvane "
                              "--help lists every option).\n");
}

TEST(Executable, WindowModeStaysInItsMessageLoopUntilClosed) {
    test::TempHome home;
    // The offscreen platform lets the window open without a display, and no arguments selects
    // window mode.
    const pid_t pid = Start({}, {"QT_QPA_PLATFORM=offscreen"});
    // -1 means the child is still running after 3 seconds, which is what a window waiting in its
    // message loop gives.
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(3)), -1) << "the window closed by itself";
    ::kill(pid, SIGTERM);
    // SIGTERM ends the child, and the blocking waitpid below reaps it so that no zombie process is
    // left behind.
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace
}  // namespace tabvane
