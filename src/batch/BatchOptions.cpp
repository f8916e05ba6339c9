/*
 * Validates the names a run script needs and writes it. The script is a single exec line whose
 * arguments are each passed through ShellQuote. Free functions choose the command-line program a
 * script runs, mask a password in a logon text, and propose log and script names beside a session
 * file.
 */
#include "batch/BatchOptions.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Programs.h"

namespace tabvane {

// The first failing check sets LastError and stops. Paths are compared after ExpandFileName, so a
// relative name and the full path of the same file count as equal.
bool TBatchOptions::Validate() {
    if (SessionFile.empty()) {
        LastError = "Please enter sessoin file name.";
    } else if (LogFile.empty()) {
        LastError = "Please enter log file name.";
    } else if (BatchFile.empty()) {
        LastError = "Please enter batch file name.";
    } else if (ExpandFileName(BatchFile) == ExpandFileName(SessionFile) ||
               ExpandFileName(BatchFile) == ExpandFileName(LogFile) ||
               ExpandFileName(LogFile) == ExpandFileName(SessionFile)) {
        LastError = "The session file, the log file and the batch file must be three different files.";
    } else {
        return true;
    }
    return false;
}

std::string TBatchOptions::ScriptText() const {
    // Each name=value is quoted as one word. For example, a session file "my run.ini" gives
    // 'session=my run.ini'.
    return "#!/bin/sh\n"
           "exec " + ShellQuote(Program) + " " + ShellQuote(Keyword + "=" + SessionFile) + " " +
           ShellQuote("logfile=" + LogFile) + "\n";
}

void TBatchOptions::WriteBatchFile() { WriteFileAtomically(BatchFile, ScriptText(), 0700); }

std::string ExePath() { return CommandLineProgramFor(RunningExecutable()); }

std::string CommandLineProgramFor(const std::string& executable) {
    // Only the file name is compared. Any other executable is returned unchanged.
    if (ExtractFileName(executable) != kWindowProgram) return executable;
    return ExtractFilePath(executable) + kCommandLineProgram;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // A quote closes the quoted text, adds an escaped quote and reopens it. For example,
            // a'b becomes 'a'\''b'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string MaskPassword(const std::string& text) {
    const std::string marker = "password=\"";
    const auto start = text.find(marker);
    if (start == std::string::npos) return text;
    const auto valueStart = start + marker.size();
    const auto close = text.find('"', valueStart);
    // With no closing quote, everything after the value is dropped and the masked value is closed.
    const std::string after = close == std::string::npos ? std::string() : text.substr(close + 1);
    return text.substr(0, start) + marker + "******\"" + after;
}

std::string ProposedLogFile(const std::string& sessionFile) { return ChangeFileExt(sessionFile, ".log"); }

std::string ProposedBatchFile(const std::string& sessionFile) { return ChangeFileExt(sessionFile, ".sh"); }

}  // namespace tabvane
