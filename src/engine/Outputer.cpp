/*
 * Formats durations and turns the record loop's status events into lines. Attach binds each status
 * event to a virtual handler, and the log outputer writes errors, the limit reason and an end
 * summary to the log file.
 */
#include "engine/Outputer.h"

#include "log/FileLogAppender.h"
#include "platform/DateTimeDigits.h"

#include <cmath>

namespace tabvane {

std::string FormatDuration(std::int64_t milliseconds) {
    // Negative durations read as zero.
    if (milliseconds < 0) milliseconds = 0;
    std::int64_t hours = milliseconds / 3600000;
    std::int64_t minutes = (milliseconds % 3600000) / 60000;
    // Seconds round under the default rounding mode, so 59600 ms gives 60 seconds, carried into
    // the minute below.
    std::int64_t seconds = std::llrint(static_cast<double>(milliseconds % 60000) / 1000.0);
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    // A carried minute may reach 60 in turn: 3599600 ms becomes 01:00:00.
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    std::string text;
    AppendTime(text, static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds));
    return text;
}

void TOutputer::Output(const std::string& text) {
    // Without a log file every line is dropped; a new appender is made for each line.
    if (logFile_.empty()) return;
    // The line form of the file log, without a level prefix.
    TFileLogAppender(logFile_).Append(text);
}

void TConvertOutputer::Attach() {
    if (!status_) return;
    // The handlers capture this, so the outputer must outlive the status's use of them.
    status_->OnError = [this](TConvertStatus&) { StatusError(); };
    status_->OnLimitReached = [this](TConvertStatus&) { StatusLimitReached(); };
    status_->OnStart = [this](TConvertStatus&) { StatusStart(); };
    status_->OnEnd = [this](TConvertStatus&) { StatusEnd(); };
    status_->OnProgress = [this](TConvertStatus&) { StatusProgress(); };
}

void TLogConvertOutputer::StatusError() { Output(Status()->LastError); }

void TLogConvertOutputer::StatusLimitReached() { Output(Status()->StopReason); }

void TLogConvertOutputer::StatusEnd() {
    const TConvertStatus& status = *Status();
    std::string line = std::to_string(status.Succeeded) + " records" + "    Elapsed: " + FormatDuration(status.Elapsed());
    // The error part is added only when records failed, as in "7 records    Elapsed: 00:00:03.  3
    // rows can not convert.".
    if (status.ErrorCount > 0) line += ".  " + std::to_string(status.ErrorCount) + " rows can not convert.";
    // The two description lines precede the summary only when both are set.
    if (!status.SourceDescription.empty() && !status.DestDescription.empty()) {
        Output(status.SourceDescription);
        Output(status.DestDescription);
    }
    Output(line);
}

}  // namespace tabvane
