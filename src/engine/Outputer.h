#pragma once

#include "engine/ConvertStatus.h"

#include <cstdint>
#include <string>

namespace tabvane {

// A duration in milliseconds as "hh:mm:ss", seconds rounded to the
// nearest (halves to even) and a rounded-up minute carried, so 59.6 s
// reads "00:01:00", never "00:00:60".
std::string FormatDuration(std::int64_t milliseconds);

// Receives text lines of a run. With a log file set, each line is appended
// to it in the form of the file log ("[yyyy-mm-dd hh:mm:ss:zzz] " + text,
// CR LF, the file opened and closed per line). Raises IoError when the
// file cannot be written.
class TOutputer {
public:
    virtual ~TOutputer() = default;

    void SetLogFile(const std::string& name) { logFile_ = name; }
    const std::string& LogFile() const { return logFile_; }

    virtual void Attach() = 0;
    virtual void Clear() {}
    virtual void Output(const std::string& text);

private:
    std::string logFile_;
};

// An outputer that follows the record loop's status: its events become
// lines and progress.
class TConvertOutputer : public TOutputer {
public:
    void SetStatus(TConvertStatus& status) { status_ = &status; }
    TConvertStatus* Status() const { return status_; }
    // Subscribes the handlers below to the status's events.
    void Attach() override;

protected:
    virtual void StatusError() = 0;
    virtual void StatusLimitReached() = 0;
    virtual void StatusStart() = 0;
    virtual void StatusEnd() = 0;
    virtual void StatusProgress() = 0;

private:
    TConvertStatus* status_ = nullptr;
};

// The outputer of a command-line run: lines to the log file only.
class TLogConvertOutputer : public TConvertOutputer {
protected:
    void StatusError() override;
    void StatusLimitReached() override;
    void StatusStart() override {}
    void StatusEnd() override;
    void StatusProgress() override {}
};

}  // namespace tabvane
