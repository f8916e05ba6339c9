#pragma once

#include "engine/ExitStatus.h"
#include "log/FileLogAppender.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// The application object of any product of the framework: a process-wide
// singleton that decides once, from the presence of any command-line
// argument, whether the process runs with windows or as a command-line
// run, and opens the logs of each mode.
//
// Construction is two-phase: the constructor only records the arguments;
// Construct() then runs the steps that call overridable operations (in C++
// a constructor cannot reach the overrides of a derived class). The
// product's Instance() does both.
class TApp {
public:
    virtual ~TApp();
    TApp(const TApp&) = delete;
    TApp& operator=(const TApp&) = delete;

    // The singleton; Error "TApp not create." when there is none.
    static TApp& Instance();
    static bool HasInstance();
    // Frees the singleton and everything it owns.
    static void DestroyInstance();

    // True when the process received at least one argument (any at all).
    virtual bool IsCommandLine() const;
    // The whole life of the process; returns its exit status.
    virtual ExitStatus Run();
    // The command-line run: does nothing here and succeeds.
    virtual ExitStatus RunCommandLine();
    // The window mode: runs the message loop until the main window closes.
    virtual void RunWindow() = 0;
    // The system description of error reports and the information dialog.
    virtual std::string GetSystemInfo() const;

    // The handler of exceptions that escape the window message loop: logs
    // the message at error level on "Global", shows it, then empties the
    // error capture buffer. The application keeps running.
    void HandleException(const std::exception& error);
    // Shows the text in the error window, only in window mode.
    void ShowError(const std::string& text);

    bool IsWindowMode() const { return isWindowMode_; }
    const std::string& AppName() const { return appName_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }

protected:
    // arguments: the process's arguments without the program path.
    TApp(std::vector<std::string> arguments, const std::string& executablePath);

    // The construction steps that need the overrides of derived classes;
    // each class extends its base's steps.
    virtual void Construct();
    // Called once the run has chosen window mode, before the window starts.
    virtual void EnteringWindowMode() {}

    // Publishes a newly made application object as the singleton and
    // constructs it; the product's Instance() calls it on first use.
    // SilentAbort when a singleton already exists; when a construction
    // step fails the singleton is freed again and the failure raised.
    static TApp& Adopt(std::unique_ptr<TApp> app);

private:
    void OpenWindowModeLogs();
    void CloseWindowModeLogs();

    bool isWindowMode_ = false;
    std::unique_ptr<TFileLogAppender> exceptionLog_;
    std::string appName_;
    std::vector<std::string> arguments_;
};

// The process's arguments, kept by main before the application starts.
void SetProcessArguments(int argc, char** argv);
const std::vector<std::string>& ProcessArguments();
const std::string& ProcessExecutablePath();

}  // namespace tabvane
