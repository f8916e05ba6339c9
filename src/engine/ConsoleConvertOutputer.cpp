#include "engine/ConsoleConvertOutputer.h"

#include "engine/RunProgressDisplay.h"
#include "log/Console.h"
#include "log/FileLogAppender.h"

namespace tabvane {

void TConsoleConvertOutputer::Output(const std::string& text) {
    if (LogFile().empty()) {
        console_.WriteLine(StampedLogLine(text));
    } else {
        TLogConvertOutputer::Output(text);
    }
}

void TConsoleConvertOutputer::StatusStart() {
    TLogConvertOutputer::StatusStart();
    display_.ItemStarted(Status()->ItemName, Status()->TotalRows);
}

void TConsoleConvertOutputer::StatusProgress() {
    const TConvertStatus& status = *Status();
    display_.ItemProgress(status.Succeeded + status.ErrorCount);
}

void TConsoleConvertOutputer::StatusEnd() {
    const TConvertStatus& status = *Status();
    display_.ItemConverted(status.Succeeded, status.ErrorCount, status.TotalRows, status.BadFile);
    TLogConvertOutputer::StatusEnd();
}

void TConsoleConvertOutputer::SetItemStatus(const std::string& status) {
    display_.ItemFinished(itemSource_, status, Status() ? Status()->ErrorCount : 0);
}

}  // namespace tabvane
