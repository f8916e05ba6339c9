/*
 * Holds the product's application object and the process's entry point. Instance creates the
 * singleton lazily from the process arguments and executable path, and this product picks MsSql as
 * the source type and DB2 as the destination type. RunTabvane records the arguments, runs the
 * start-up and the application, and turns any exception into a failed status. It destroys the
 * instance on every path before returning.
 */
#include "app/Tabvane.h"

#include "app/ClassRegistration.h"
#include "factory/AppSettings.h"
#include "log/DebugHelper.h"
#include "log/Logger.h"
#include "platform/Error.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <iostream>

namespace tabvane {

TTabvane& TTabvane::Instance() {
    if (!TApp::HasInstance()) {
        // The arguments come from SetProcessArguments, which RunTabvane calls before the first
        // Instance call.
        TApp::Adopt(std::unique_ptr<TApp>(new TTabvane(ProcessArguments(), ProcessExecutablePath())));
    }
    // If a different TApp had been adopted first, the reference cast throws std::bad_cast.
    return dynamic_cast<TTabvane&>(TApp::Instance());
}

std::string TTabvane::InitSourceDBType() const { return "MsSql"; }

std::string TTabvane::InitDestDBType() const { return "DB2"; }

void StartUp() {
    // Drivers convert text as UTF-8 also when started by cron, whose
    // environment names no locale.
    const char* locale = std::setlocale(LC_CTYPE, "");
    // The C.UTF-8 fallback is used when the environment's locale cannot be set or does not use
    // UTF-8.
    if (!locale || std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    TDebugHelper::Start();
    RegisterProductClasses();
    LoadAppSettings();
}

int RunTabvane(int argc, char** argv) {
    SetProcessArguments(argc, argv);
    ExitStatus status = ExitStatus::Failed;
    try {
        StartUp();
        status = TTabvane::Instance().Run();
    } catch (const SilentAbort&) {
        // SilentAbort fails the run without printing anything further.
        status = ExitStatus::Failed;
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        status = ExitStatus::Failed;
    }
    // The application object is destroyed on every path, after the status has been decided.
    TApp::DestroyInstance();
    return static_cast<int>(status);
}

}  // namespace tabvane
