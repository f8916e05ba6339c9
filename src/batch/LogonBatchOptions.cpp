/*
 * Extends the run script with the logon values it needs. Validate checks the logon options before
 * the file names and requires the session file to exist. WriteBatchFile saves the logons into that
 * file before writing the script. TLogonBatchFileCreator proposes options for a session file, then
 * validates, writes and optionally registers the script with a scheduler.
 */
#include "batch/LogonBatchOptions.h"

#include "db/DBLogonOption.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"

#include <utility>

namespace tabvane {

bool TLogonBatchOptions::Validate() {
    // The source is checked before the target, and a null logon is skipped.
    for (TDBLogonOption* logon : {SourceLogon, TargetLogon}) {
        if (logon && !logon->Validate()) {
            LastError = logon->LastError;
            return false;
        }
    }
    if (!TBatchOptions::Validate()) return false;
    // The logon sections go into a saved session; a missing one would be
    // made of those sections alone, a script that runs nothing.
    if (!FileExists(SessionFile)) {
        LastError = "The session file \"" + SessionFile + "\" does not exist. Save the session first.";
        return false;
    }
    return true;
}

void TLogonBatchOptions::WriteBatchFile() {
    // With neither logon set, the session file is left untouched.
    if (SourceLogon || TargetLogon) {
        // The logon sections hold passwords: the file is for its owner only.
        IniDocument session(SessionFile);
        // Owner-only access is set before Save, so the saved file holding passwords gets it.
        session.SetOwnerOnly(true);
        for (const auto& [logon, name] : {std::pair{SourceLogon, "SourceDB"}, std::pair{TargetLogon, "TargetDB"}}) {
            if (!logon) continue;
            IniSection section = session.Section(name);
            logon->SaveToIni(section);
        }
        // If Save throws, the script below is never written.
        session.Save();
    }
    TBatchOptions::WriteBatchFile();
}

std::string TLogonBatchOptions::SourceTypeCaption() const { return SourceLogon ? SourceLogon->GetDBTypeName() : ""; }

std::string TLogonBatchOptions::TargetTypeCaption() const { return TargetLogon ? TargetLogon->GetDBTypeName() : ""; }

std::string TLogonBatchOptions::SourceLogonText() const {
    return SourceLogon ? MaskPassword(SourceLogon->GetLogonString()) : "";
}

std::string TLogonBatchOptions::TargetLogonText() const {
    return TargetLogon ? MaskPassword(TargetLogon->GetLogonString()) : "";
}

TLogonBatchOptions TLogonBatchFileCreator::OptionsFor(const std::string& sessionFile) const {
    TLogonBatchOptions options;
    options.SourceLogon = SourceLogon;
    options.TargetLogon = TargetLogon;
    // Keyword stays "session" and LastError starts empty.
    options.Program = Program;
    options.SessionFile = sessionFile;
    options.LogFile = ProposedLogFile(sessionFile);
    options.BatchFile = ProposedBatchFile(sessionFile);
    return options;
}

bool TLogonBatchFileCreator::Create(TLogonBatchOptions& options) const {
    if (!options.Validate()) return false;
    options.WriteBatchFile();
    return true;
}

bool TLogonBatchFileCreator::CreateAndSchedule(TLogonBatchOptions& options, ScheduledTask task,
                                               TaskScheduler& scheduler) const {
    if (!Create(options)) return false;
    task.script = options.BatchFile;
    // Registration happens only after the script was validated and written.
    scheduler.Register(task);
    return true;
}

}  // namespace tabvane
