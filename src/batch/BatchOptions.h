#pragma once

#include <string>

namespace tabvane {

// The program a run script runs, as a full path: CommandLineProgramFor the
// running executable.
std::string ExePath();
// The program a run script written by the given executable runs, so that
// it runs without a display: the executable itself, or for the window
// program the command-line program beside it.
std::string CommandLineProgramFor(const std::string& executable);

// What a run script runs: the program with "session" (the keyword) naming
// a session file and "logfile" naming its log. The script is a POSIX
// shell script of one exec line with every argument single-quoted, so no
// path or value is ever read by the shell as syntax.
class TBatchOptions {
public:
    virtual ~TBatchOptions() = default;

    std::string Program = ExePath();  // the program the script runs
    std::string Keyword = "session";
    std::string SessionFile;
    std::string LogFile;
    std::string BatchFile;
    std::string LastError;

    // In this order: "Please enter sessoin file name.", "Please enter log
    // file name.", "Please enter batch file name." for an empty name; then
    // the three files must differ, so the script never overwrites the
    // session or the log. False with LastError set on the first failure.
    virtual bool Validate();
    // Writes the script (mode 0700), replacing an earlier one. Raises
    // IoError when it cannot be written.
    virtual void WriteBatchFile();

    // The script's text: "#!/bin/sh", then the exec line.
    std::string ScriptText() const;
};

// The text single-quoted for the shell: 'it'\''s'.
std::string ShellQuote(const std::string& text);

// The text with the value of its first password="..." shown as six
// asterisks: the text before "password=" + a double quote, then
// "password=\"******\"", then the text after the first double quote that
// follows the value's opening quote. A text without it is unchanged.
std::string MaskPassword(const std::string& text);

// The log and script names proposed for a session file: its extension,
// at the end of the name only, replaced by ".log" / ".sh"; a name without
// extension gets them appended.
std::string ProposedLogFile(const std::string& sessionFile);
std::string ProposedBatchFile(const std::string& sessionFile);

}  // namespace tabvane
