#include "engine/ConsoleConvertOutputer.h"

#include "engine/RunProgressDisplay.h"
#include "log/RunLog.h"

namespace tabvane {

void TConsoleConvertOutputer::Output(const std::string& text) { log_.WriteLine(text); }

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

void TConsoleConvertOutputer::SetItemCounts(const RecordCounts& counts) { display_.ItemCounted(counts); }

void TConsoleConvertOutputer::SetItemStatus(const std::string& status) {
    display_.ItemFinished(itemSource_, status, Status() ? Status()->ErrorCount : 0);
}

}  // namespace tabvane
