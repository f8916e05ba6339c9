/*
 * Keeps one application object per process in a function-local unique_ptr, and keeps the process's
 * arguments in a second function-local store that main fills before any application exists. Adopt
 * publishes a new object as the singleton and then runs its Construct. Run takes the command-line
 * path when there is any argument. Otherwise it marks window mode, opens an error-level log file
 * and the error capture, runs the window, and closes both whether or not the window ends with an
 * exception. The destructor closes them as well; CloseWindowModeLogs returns at once when nothing
 * is open, so closing twice does no harm.
 */
#include "app/App.h"

#include "log/DebugHelper.h"
#include "log/ErrorWindow.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/SystemLocale.h"

namespace tabvane {
namespace {

// A function-local static is created on first use, so it does not depend on the order in which
// other files run their static initialization.
std::unique_ptr<TApp>& Singleton() {
    static std::unique_ptr<TApp> singleton;
    return singleton;
}

struct ProcessCommandLine {
    std::string executablePath;
    std::vector<std::string> arguments;
};

ProcessCommandLine& CommandLine() {
    static ProcessCommandLine commandLine;
    return commandLine;
}

// Example: a file name "tabvane.exe" loses its first ".exe" and gives "tabvane"; a name without
// ".exe" stays as it is.
std::string AppNameOf(const std::string& executablePath) {
    std::string name = ExtractFileName(executablePath);
    const auto exe = name.find(".exe");
    if (exe != std::string::npos) name.erase(exe, 4);
    return name;
}

}  // namespace

TApp::TApp(std::vector<std::string> arguments, const std::string& executablePath)
    : appName_(AppNameOf(executablePath)), arguments_(std::move(arguments)) {}

TApp::~TApp() { CloseWindowModeLogs(); }

TApp& TApp::Instance() {
    if (!Singleton()) throw Error("TApp not create.");
    return *Singleton();
}

bool TApp::HasInstance() { return Singleton() != nullptr; }

void TApp::DestroyInstance() { Singleton().reset(); }

TApp& TApp::Adopt(std::unique_ptr<TApp> app) {
    // A second adoption is refused with SilentAbort, which Run and HandleException pass over
    // without a message. The unique_ptr argument then destroys the object that was handed in.
    if (Singleton()) throw SilentAbort();
    // Published before the construction steps, so that they can reach it.
    Singleton() = std::move(app);
    try {
        Singleton()->Construct();
    } catch (...) {
        // Freeing the singleton on failure leaves HasInstance false, so a later Adopt can try
        // again.
        Singleton().reset();
        throw;
    }
    return *Singleton();
}

void TApp::Construct() {}

bool TApp::IsCommandLine() const { return !arguments_.empty(); }

ExitStatus TApp::Run() {
    GetGlobalLogger().Debug("Start " + appName_);
    if (IsCommandLine()) {
        try {
            // Only exceptions from the command-line run are caught here. SilentAbort gives Failed
            // with nothing logged; any other std::exception gives Failed and is logged only at
            // debug level.
            return RunCommandLine();
        } catch (const SilentAbort&) {
            return ExitStatus::Failed;
        } catch (const std::exception& error) {
            GetGlobalLogger().Debug(error.what());
            return ExitStatus::Failed;
        }
    }
    // Set before EnteringWindowMode, so the overrides and ShowError already see window mode.
    isWindowMode_ = true;
    EnteringWindowMode();
    OpenWindowModeLogs();
    try {
        RunWindow();
    } catch (...) {
        CloseWindowModeLogs();
        throw;
    }
    CloseWindowModeLogs();
    return ExitStatus::Success;
}

ExitStatus TApp::RunCommandLine() { return ExitStatus::Success; }

std::string TApp::GetSystemInfo() const {
    const SystemLocale& locale = CurrentSystemLocale();
    return OperatingSystemDescription() + "\r\n" + "System Language: " + locale.languageName + "\r\n" +
           "System Decimal Separator: " + locale.decimalSeparator;
}

void TApp::HandleException(const std::exception& error) {
    // SilentAbort ends here quietly: nothing is logged, no window is shown, and the capture buffer
    // is not cleared.
    if (dynamic_cast<const SilentAbort*>(&error)) return;
    GetGlobalLogger().Error(error.what());
    ShowError(error.what());
    TExceptionStat::ClearErrors();
}

void TApp::ShowError(const std::string& text) {
    if (isWindowMode_) ShowErrorWindow(text);
}

void TApp::OpenWindowModeLogs() {
    // The file lives in the folder AppDataFolder gives for the app name, and only error-level
    // lines reach it.
    exceptionLog_ = std::make_unique<TFileLogAppender>(AppDataFolder(appName_) + "exception.log", LogLevel::Error);
    GetGlobalLogger().AddAppender(*exceptionLog_);
    TExceptionStat::AttachErrorCapture();
}

void TApp::CloseWindowModeLogs() {
    // Run and the destructor both call this, so the guard turns the second call into a no-op.
    if (!exceptionLog_) return;
    GetGlobalLogger().RemoveAppender(*exceptionLog_);
    exceptionLog_.reset();
    TExceptionStat::DetachErrorCapture();
}

void SetProcessArguments(int argc, char** argv) {
    ProcessCommandLine& commandLine = CommandLine();
    // A missing or null argv[0] falls back to "tabvane". The arguments start after argv[0]; with
    // argc 0 the range is argv to argv, so the list stays empty.
    commandLine.executablePath = argc > 0 && argv[0] ? argv[0] : "tabvane";
    commandLine.arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const std::vector<std::string>& ProcessArguments() { return CommandLine().arguments; }

const std::string& ProcessExecutablePath() {
    // Before SetProcessArguments has run, the path is empty, so the first call fills in the
    // default.
    if (CommandLine().executablePath.empty()) CommandLine().executablePath = "tabvane";
    return CommandLine().executablePath;
}

}  // namespace tabvane
