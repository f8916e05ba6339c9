#pragma once

#include "engine/ConvertStatus.h"

#include <atomic>
#include <exception>
#include <string>

namespace tabvane {

// The frame of a record loop: prepare, start, convert record by record,
// end, clean up; with the stop rules (a stop request, the error limit, the
// expected total reached) and error reporting. Subclasses supply the
// record steps.
class TIterativeConverter {
public:
    TIterativeConverter() = default;
    virtual ~TIterativeConverter() = default;
    TIterativeConverter(const TIterativeConverter&) = delete;
    TIterativeConverter& operator=(const TIterativeConverter&) = delete;

    // Init, StartConvert, the record loop and EndConvert; Finalize runs
    // afterwards in every case. An error outside a record ends the item and
    // reaches the caller after Finalize. Returns true.
    bool Execute();
    // Ends the loop before the next record. May be called from another
    // thread than the one the loop runs on. A stop signal (StopSignals)
    // stops the loop the same way.
    void Stop() { stopRequested_ = true; }
    bool IsStopped() const { return stopRequested_; }
    // A stop of the whole run, kept by whoever runs the loop (borrowed):
    // once set, the loop stops before its next record as if Stop had been
    // called, also when the stop came while the item was being prepared
    // (StartConvert clears the loop's own flag).
    void SetRunStop(const std::atomic<bool>* runStop) { runStop_ = runStop; }

    TConvertStatus& Status() { return status_; }
    const TConvertStatus& Status() const { return status_; }
    int Iterations() const { return iterations_; }
    const std::string& CurrentStep() const { return currentStep_; }
    int ErrorsToAllow() const { return errorsToAllow_; }

protected:
    virtual void Init() {}
    virtual void StartConvert();
    virtual void EndConvert();
    virtual void Finalize() {}
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool TotalUnknown() const { return status_.TotalRows == -1; }
    virtual void CalcTotalRows() = 0;
    virtual int CurrentIndex() const = 0;
    // Before a window's messages are pumped after a record (a Stop click is
    // heard there): what the record's writing left must be out first.
    virtual void BeforePumpingMessages() {}

    void SetErrorsToAllow(int count) { errorsToAllow_ = count; }
    // A failed record: LastError := text + "\r\n" + message, OnError, and
    // the message at error level for the first five per item.
    void ReportItemError(const std::string& text, const std::string& message);
    // An error outside a record: LastError := "On record index " + index
    // + ", " + message, OnError, and the message at error level.
    void ReportRecordError(const std::string& message);
    // More records failed than ErrorsToAllow (when above 0).
    bool ErrorLimitExceeded() const;
    // The error limit ends the loop: StopReason, the info line, OnLimitReached.
    void ReportErrorLimit();
    // The records the loop went through, set back when records it converted
    // ahead of a failure turn out never written.
    void SetIterations(int count) { iterations_ = count; }

private:
    bool ShouldStop();

    std::atomic<bool> stopRequested_ = false;
    const std::atomic<bool>* runStop_ = nullptr;
    int errorsToAllow_ = 0;
    TConvertStatus status_;
    int loggedErrors_ = 0;
    int iterations_ = 0;
    std::string currentStep_;
};

}  // namespace tabvane
