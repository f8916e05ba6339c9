/*
 * Formats each item's end texts and carries a run's output to the log file, the memo and the
 * progress monitor. The status events run on the run's thread: they read Status(), copy what they
 * need, and post lambdas through poster_, which touch the monitor, memo and item listener on the
 * window thread. Every post is made under lock_, and so is Output's log write through the base, so
 * lines and progress keep one order across threads. StatusStart must come before StatusProgress,
 * because it sets the step that progress is thinned by.
 */
#include "uilogic/wizard/ProgressConvertOutputer.h"

#include "log/FileLogAppender.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace tabvane {

std::string ProgressEndLine(const TConvertStatus& status) {
    std::string line =
        std::to_string(status.Succeeded) + " records" + ",    Elapsed: " + FormatDuration(status.Elapsed());
    // The source and destination are appended only when both are described.
    if (!status.SourceDescription.empty() && !status.DestDescription.empty()) {
        line += ".    " + status.SourceDescription + ",    " + status.DestDescription;
    }
    line += ".    ";
    if (status.ErrorCount > 0) line += std::to_string(status.ErrorCount) + " rows can not convert.";
    return line;
}

std::string ProgressEndMessage(const TConvertStatus& status) {
    std::string message;
    if (status.ErrorCount > 0) {
        // For example, an ErrorCount of 1 gives "1 row rejected", and 3 gives "3 rows rejected".
        message = std::to_string(status.ErrorCount) + (status.ErrorCount == 1 ? " row" : " rows") + " rejected";
        message += status.BadFile.empty() ? "." : ", see " + status.BadFile + ".";
        if (status.LostRecords > 0) {
            message += " " + std::to_string(status.LostRecords) + " of them could not be saved to the bad file.";
        }
        message += "    ";
    } else if (!status.LastError.empty()) {
        message = "Error, please see log.    ";
    }
    // Trim removes the trailing spaces when there is no stop reason, so an item with no errors and
    // no reason gives "".
    return Trim(message + status.StopReason);
}

void NoteItemErrorInLog(const TConvertStatus& status) {
    // The window says what went wrong; the log keeps the words it used to.
    if (!status.LastError.empty()) GetGlobalLogger().Info("Error, please see log.    " + status.StopReason);
}

std::string StoppedMessage(int converted, int committed) {
    return "Stopped: " + std::to_string(converted) + " records converted, " + std::to_string(committed) +
           " committed.";
}

void TProgressConvertOutputer::Bind(TProgressBarControl& bar, TLabelControl& status, TLinesControl& memo,
                                    TLabelControl& percent, TLabelControl& message) {
    monitor_.Bind(bar, status, percent, message);
    memo_ = &memo;
}

void TProgressConvertOutputer::Clear() {
    if (memo_) memo_->Clear();
    monitor_.Clear();
}

void TProgressConvertOutputer::PostMemoLine(const std::string& text) {
    // The text is captured by value because the call runs later, on the window thread. memo_ is
    // checked there, so an unbound outputer drops the line.
    poster_.Post([this, text] {
        if (memo_) memo_->AddLine(text);
    });
}

void TProgressConvertOutputer::Output(const std::string& text) {
    // The lock is held across the log write and the post, so the file and the memo see threads'
    // lines in the same order.
    const std::lock_guard<std::mutex> guard(lock_);
    TOutputer::Output(text);
    PostMemoLine(text);
}

void TProgressConvertOutputer::AddLine(const std::string& text) {
    const std::lock_guard<std::mutex> guard(lock_);
    PostMemoLine(text);
}

void TProgressConvertOutputer::OutputHeld(const std::vector<HeldLine>& lines) {
    const std::lock_guard<std::mutex> guard(lock_);
    std::string problem;
    // One appender writes the whole batch under the lock, so no other thread's line falls between
    // these lines in the file.
    if (!LogFile().empty()) {
        try {
            TFileLogAppender file(LogFile());
            for (const HeldLine& line : lines) file.AppendLine(line.logLine);
        } catch (const std::exception& error) {
            // The failure is kept rather than rethrown, so the lines still reach the memo.
            problem = error.what();
        }
    }
    for (const HeldLine& line : lines) PostMemoLine(line.text);
    if (problem.empty()) return;
    GetGlobalLogger().Error(problem);
    // The problem is reported after the lines it concerns.
    PostMemoLine(problem);
}

// The error text goes through Output, so it reaches both the log and the memo.
void TProgressConvertOutputer::StatusError() { Output(Status()->LastError); }

void TProgressConvertOutputer::StatusStart() {
    const int total = Status()->TotalRows;
    // The step is computed on the run's thread and also handed to the monitor in the post, so both
    // thin progress alike. A lastShown_ of 0 skips position 0, which the start already shows.
    step_ = progress::StepForTotal(total);
    lastShown_ = 0;
    const std::lock_guard<std::mutex> guard(lock_);
    poster_.Post([this, total, step = step_, name = Status()->ItemName] {
        monitor_.StartTick = SteadyMilliseconds();
        monitor_.SetTotal(total);
        monitor_.SetStep(step);
        monitor_.ProgressAt(0, 0);
        monitor_.SetMessage("");  // what the item before said is not about this one
        if (listener_) listener_->ItemStarted(name, total);
    });
}

void TProgressConvertOutputer::StatusProgress() {
    const int position = Status()->Succeeded;
    // For example, with step 100, positions 100 and 200 are posted, 150 is skipped, and a repeated
    // 200 is skipped.
    if (position % step_ != 0 || position == lastShown_) return;
    lastShown_ = position;
    const std::int64_t elapsed = Status()->Elapsed();
    const std::lock_guard<std::mutex> guard(lock_);
    poster_.Post([this, position, elapsed] {
        monitor_.ProgressAt(position, elapsed);
        if (listener_) listener_->ItemProgress(position, elapsed);
    });
}

void TProgressConvertOutputer::StatusEnd() {
    const TConvertStatus& status = *Status();
    const std::string line = ProgressEndLine(status);
    const std::string message = ProgressEndMessage(status);
    NoteItemErrorInLog(status);
    {
        const std::lock_guard<std::mutex> guard(lock_);
        // Every value is copied into the lambda because the status can move on before the window
        // thread runs it.
        poster_.Post([this, total = status.TotalRows, succeeded = status.Succeeded, line, rejected = status.ErrorCount,
                      elapsed = status.Elapsed(), badFile = status.BadFile] {
            monitor_.SetTotal(total);
            monitor_.Finish(succeeded);
            monitor_.SetStatus(line);
            if (listener_) listener_->ItemConverted(succeeded, rejected, elapsed, badFile);
        });
    }
    // Output takes lock_ itself and std::mutex is not recursive, so the block above must release
    // the lock first.
    Output(line);
    // With no message, the monitor keeps the empty message StatusStart gave it.
    if (message.empty()) return;
    const std::lock_guard<std::mutex> guard(lock_);
    poster_.Post([this, message] { monitor_.SetMessage(message); });
}

}  // namespace tabvane
