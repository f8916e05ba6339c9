/*
 * Runs the record loop of a converter. Execute calls the subclass's steps in order and checks the
 * stop rules before each record. It keeps Succeeded as the index less the errors, and reports
 * failed records and the error limit through the status's events.
 */
#include "engine/IterativeConverter.h"

#include "engine/MessagePump.h"
#include "log/Logger.h"
#include "platform/StopSignals.h"

#include <algorithm>

namespace tabvane {
namespace {
// Only the first five failed records of an item reach the error log; LastError and OnError still
// follow every one.
constexpr int kLoggedErrorsPerItem = 5;
}  // namespace

bool TIterativeConverter::Execute() {
    try {
        Init();
        StartConvert();
        iterations_ = 0;
        currentStep_ = "HasNext";
        // ShouldStop is checked only after HasNext returned true, so the stop rules are looked at
        // before each record.
        while (HasNext() && !ShouldStop()) {
            currentStep_ = "ConvertOneRecord";
            ConvertOneRecord();
            currentStep_ = "DoAfterConvertOneRecord";
            // Succeeded is derived, not counted: at index 10 with 3 errors it reads 7, and max
            // keeps it at 0 when errors outnumber the index.
            status_.Succeeded = std::max(0, CurrentIndex() - status_.ErrorCount);
            status_.RaiseProgress();
            if (PumpsMessages()) {
                // Runs only when a pump is installed, so a command-line run never calls it.
                BeforePumpingMessages();
                PumpMessages();
            }
            currentStep_ = "Next";
            Next();
            ++iterations_;
        }
        EndConvert();
    } catch (...) {
        Finalize();
        throw;
    }
    Finalize();
    return true;
}

bool TIterativeConverter::ShouldStop() {
    // A run stop or signal is latched into stopRequested_, which only StartConvert clears.
    if ((runStop_ && *runStop_) || StopSignalReceived() != 0) stopRequested_ = true;
    if (stopRequested_) return true;
    if (ErrorLimitExceeded()) {
        ReportErrorLimit();
        return true;
    }
    // With a known total of 100 rows, the loop stops once the index reaches 101.
    return !TotalUnknown() && CurrentIndex() > status_.TotalRows;
}

bool TIterativeConverter::ErrorLimitExceeded() const {
    // An allowance of 0 or less means no limit; with 5 allowed, the sixth error exceeds it.
    return errorsToAllow_ > 0 && status_.ErrorCount > errorsToAllow_;
}

void TIterativeConverter::ReportErrorLimit() {
    status_.StopReason = "Maxinum error count (" + std::to_string(errorsToAllow_) + ") exceeded. ";
    GetGlobalLogger().Info(status_.StopReason);
    status_.RaiseLimitReached();
}

void TIterativeConverter::StartConvert() {
    stopRequested_ = false;
    loggedErrors_ = 0;
    CalcTotalRows();
    status_.Start();
}

void TIterativeConverter::EndConvert() {
    // A stopped run leaves its total as calculated.
    if (!stopRequested_) status_.AdjustTotal();
    status_.Finish();
}

void TIterativeConverter::ReportItemError(const std::string& text, const std::string& message) {
    status_.LastError = text + "\r\n" + message;
    status_.RaiseError();
    if (loggedErrors_ < kLoggedErrorsPerItem) {
        GetGlobalLogger().Error(message);
        ++loggedErrors_;
    }
}

void TIterativeConverter::ReportRecordError(const std::string& message) {
    status_.LastError = "On record index " + std::to_string(CurrentIndex()) + ", " + message;
    status_.RaiseError();
    GetGlobalLogger().Error(message);
}

}  // namespace tabvane
