#pragma once

#include "batch/BatchOptions.h"
#include "batch/TaskScheduler.h"

#include <string>

namespace tabvane {

class TDBLogonOption;

// A run script together with the logon values it needs: writing it first
// stores the source's and the target's logon options (passwords
// enciphered) in the session file's "SourceDB" and "TargetDB" sections,
// so the run logs on without logon values on its command line. The
// options are borrowed; either may be absent.
class TLogonBatchOptions : public TBatchOptions {
public:
    TDBLogonOption* SourceLogon = nullptr;
    TDBLogonOption* TargetLogon = nullptr;

    // The logon options' own checks first, then the file names; the
    // session file must exist.
    bool Validate() override;
    // The logon sections (the session file becomes readable by the user
    // only), then the script.
    void WriteBatchFile() override;

    // The database type names shown above each logon; empty without it.
    std::string SourceTypeCaption() const;
    std::string TargetTypeCaption() const;
    // The logon strings with the passwords masked.
    std::string SourceLogonText() const;
    std::string TargetLogonText() const;
};

// Makes run scripts for sessions: the batch dialog's work without the
// dialog. The logon options are the application's, set at start-up.
class TLogonBatchFileCreator {
public:
    TDBLogonOption* SourceLogon = nullptr;
    TDBLogonOption* TargetLogon = nullptr;
    std::string Program = ExePath();  // the program the scripts run

    // Options proposed for a session file: the program, and the log and
    // script next to the session file.
    TLogonBatchOptions OptionsFor(const std::string& sessionFile) const;
    // Validates and writes; false with options.LastError on a refusal.
    // Raises IoError when a file cannot be written.
    bool Create(TLogonBatchOptions& options) const;
    // Create, then registers the script under the task's name and schedule
    // (the task's script is the options' BatchFile).
    bool CreateAndSchedule(TLogonBatchOptions& options, ScheduledTask task, TaskScheduler& scheduler) const;
};

}  // namespace tabvane
