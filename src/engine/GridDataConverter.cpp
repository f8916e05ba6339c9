#include "engine/GridDataConverter.h"

#include "engine/BadFileCreator.h"
#include "engine/ConvertItemView.h"
#include "engine/DataReader.h"
#include "engine/DataWriter.h"
#include "engine/DBReader.h"
#include "engine/FilterDataReader.h"
#include "engine/ReadAheadReader.h"
#include "factory/AppSettings.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>

namespace tabvane {
namespace {

constexpr int kDetailedWriteErrors = 20;

void Debug(const std::string& text) { GetGlobalLogger().Debug(text); }

// A database source, under any wrappers: waiting for its rows is what
// reading ahead hides. Files and memory are read as fast as they are used.
bool ReadsADatabase(const TDataReader& reader) {
    const TDataReader* source = &reader;
    while (const auto* filter = dynamic_cast<const TFilterDataReader*>(source)) source = &filter->Inner();
    return dynamic_cast<const TDBReader*>(source) != nullptr;
}

}  // namespace

TGridDataConverter::TGridDataConverter() = default;

TGridDataConverter::~TGridDataConverter() = default;

void TGridDataConverter::Init() {
    reader_ = nullptr;
    readAhead_.reset();
    writer_ = nullptr;
    badFile_ = nullptr;
    // An item that fails before its loop starts counts nothing of the one before.
    Status().Clear();
    firstRecord_ = 0;
    lastRecord_ = 0;
    limitAt_ = 0;
    standsAt_ = 0;
    rejectedAt_ = 0;
    if (!item_) throw Error("TGridDataConverter has no conversion item.");
    Debug("TGridDataConverter.Init ConvertItem.Prepare");
    item_->Prepare();
    Debug("TGridDataConverter.Init DataReader");
    reader_ = &item_->DataReader();
    Debug("TGridDataConverter.Init DataWriter");
    writer_ = &item_->DataWriter();
    keptBeforeItem_ = writer_->RecordsKept();
    lostBeforeItem_ = writer_->RecordsLost();
    Debug("TGridDataConverter.Init BadFileCreator");
    badFile_ = &item_->BadFileCreator();
    SetErrorsToAllow(item_->ErrorsToAllow());
    Status().SourceDescription = reader_->SourceDescription();
    Status().DestDescription = writer_->DestDescription();
    Debug("TGridDataConverter.SetupNeedDebugOnRecordLevel: -1");
    Debug("TGridDataConverter.Init DataReader.Open");
    reader_->Open();
    Debug("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen");
    item_->DoAfterDataReaderOpen();
    Debug("TGridDataConverter.Init BadFileCreator.StartCreate");
    badFile_->StartCreate();
    columnCount_ = reader_->ColumnCount();
    const auto columns = static_cast<std::size_t>(std::max(columnCount_, 0));
    record_.values.assign(columns, std::string());
    record_.nulls.assign(columns, 0);
    keepShown_ = reader_->FiltersValues();
    record_.shownValues.assign(keepShown_ ? columns : 0, std::string());
    writer_->SetRejectedRecords(this);
}

void TGridDataConverter::CalcTotalRows() {
    Status().TotalRows = reader_->TotalRows();
    Debug("CalcTotalRows: " + std::to_string(Status().TotalRows));
}

void TGridDataConverter::StartConvert() {
    TIterativeConverter::StartConvert();
    try {
        if (item_->BeginsWriterWork()) {
            Debug("TGridDataConverter.StartConvert DataWriter.BeforeWork");
            writer_->BeforeWork();
            openWriter_ = writer_;
        }
        keptBeforeItem_ = writer_->RecordsKept();  // a new work starts from none
        lostBeforeItem_ = writer_->RecordsLost();
        Debug("TGridDataConverter.StartConvert DataReader.GotoIndex");
        // Always moves to the first row of the item: for a row window this
        // skips the rows before it, also when the source's total is unknown
        // or smaller than the window's start. Readers never move backwards,
        // so on a plain reader this does nothing.
        reader_->GotoIndex(1);
        ReadAheadFromHere();
        Debug("TGridDataConverter.StartConvert Done");
    } catch (const std::exception& error) {
        ReportRecordError(error.what());
        throw Error(error.what());
    }
}

void TGridDataConverter::ReadAheadFromHere() {
    const AppSettings& settings = CurrentAppSettings();
    if (!settings.readAhead || reader_->FiltersValues() || !ReadsADatabase(*reader_)) return;
    readAhead_ = std::make_unique<TReadAheadReader>(*reader_, settings.RowsPerFetch());
    reader_ = readAhead_.get();
    readAhead_->Start();
}

bool TGridDataConverter::HasNext() {
    // Standing after a record that exceeded the error limit, records were
    // read after it: the stop test ends the loop there.
    if (standsAt_ > 0) return true;
    try {
        return reader_->HasNext();
    } catch (const std::exception&) {
        if (!WriteBehindReachedTheLimit()) throw;
        StandAfterLimitRecord();
        return true;
    }
}

void TGridDataConverter::Next() {
    if (standsAt_ > 0) {
        ++standsAt_;
        return;
    }
    try {
        reader_->Next();
    } catch (const std::exception& error) {
        if (WriteBehindReachedTheLimit()) {
            StandAfterLimitRecord();
            return;
        }
        // Rows come in blocks: reading the next one can meet a broken
        // connection or a failing source, which ends the item.
        throw Error(ContextMessage("Reading the source failed at record " + std::to_string(reader_->RecordIndex()) +
                                       ", so the item ends here.",
                                   error.what()));
    }
}

bool TGridDataConverter::WriteBehindReachedTheLimit() {
    const bool reachedBefore = limitAt_ > 0;
    try {
        writer_->FinishWriteBehind();
    } catch (const TransactionLostError& lost) {
        StandAtLostBatch(lost);
        throw;
    }
    return !reachedBefore && limitAt_ > 0;
}

void TGridDataConverter::StandAfterLimitRecord() {
    Status().Succeeded = std::max(0, limitAt_ - Status().ErrorCount);
    standsAt_ = limitAt_ + 1;
}

void TGridDataConverter::BeforePumpingMessages() {
    if (!WriteBehindReachedTheLimit()) return;
    // As after the write that reached it: records converted after that one
    // are not, and the stop test ends the loop.
    if (limitAt_ < record_.index) standsAt_ = limitAt_;
    Status().Succeeded = std::max(0, CurrentIndex() - Status().ErrorCount);
}

void TGridDataConverter::StandAtLostBatch(const TransactionLostError& lost) {
    const int last = lost.LastRecordHeld();
    if (last <= 0) return;
    lastRecord_ = last;
    SetIterations(last - firstRecord_);
    Status().Succeeded = std::max(0, last - 1 - Status().ErrorCount);
}

bool TGridDataConverter::TotalUnknown() const { return reader_->TotalUnknown(); }

int TGridDataConverter::CurrentIndex() const {
    if (rejectedAt_ > 0) return rejectedAt_;
    if (standsAt_ > 0) return standsAt_;
    return reader_ ? reader_->RecordIndex() : 0;
}

void TGridDataConverter::ReadColumn(int column) {
    const auto i = static_cast<std::size_t>(column);
    const bool isNull = reader_->IsNull(column);
    record_.nulls[i] = isNull ? 1 : 0;
    if (isNull) {
        record_.values[i].clear();
        if (keepShown_) record_.shownValues[i].clear();
        return;
    }
    reader_->ReadFilteredValue(column, record_.values[i]);
    if (keepShown_) record_.shownValues[i] = reader_->Value(column);
}

bool TGridDataConverter::HeldRecordsWritten() {
    writer_->Flush();
    if (limitAt_ == 0 || limitAt_ >= record_.index) return true;
    standsAt_ = limitAt_;
    return false;
}

void TGridDataConverter::ConvertOneRecord() {
    try {
        ConvertRecord();
    } catch (const TransactionLostError& lost) {
        StandAtLostBatch(lost);
        throw;
    }
}

void TGridDataConverter::ConvertRecord() {
    record_.index = reader_->RecordIndex();
    if (firstRecord_ == 0) firstRecord_ = record_.index;
    record_.position = reader_->PositionText();
    writer_->BeginRecord();
    for (int i = 0; i < columnCount_; ++i) {
        try {
            ReadColumn(i);
        } catch (const std::exception& error) {
            if (!HeldRecordsWritten()) return;
            lastRecord_ = record_.index;
            Debug("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(" + std::to_string(i) + ")");
            RecordFailed(record_, "Read Data Error, at: " + record_.position, error.what(), false);
            return;
        }
        try {
            if (record_.IsNull(i)) {
                writer_->SetNull(i);
            } else {
                writer_->SetValue(i, record_.Value(i));
            }
        } catch (const std::exception& error) {
            if (!HeldRecordsWritten()) return;
            lastRecord_ = record_.index;
            Debug("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(" + std::to_string(i) + ")");
            const std::string text = "Set Value Error, at " + record_.position + ", Col: " + std::to_string(i) + " [" +
                                     reader_->FieldName(i) + "]" + ", Value: " +
                                     (record_.IsNull(i) ? std::string(kNullValueText) : record_.Value(i));
            // The bad file takes the whole record.
            std::string unreadable;
            try {
                for (int c = i + 1; c < columnCount_; ++c) ReadColumn(c);
            } catch (const std::exception& readError) {
                unreadable = readError.what();
            }
            RecordFailed(record_, text, error.what(), true, unreadable);
            return;
        }
    }
    lastRecord_ = record_.index;
    try {
        writer_->Write(record_);
    } catch (const TransactionLostError&) {
        // The records since the last commit went with the transaction: the
        // item ends instead of counting one failed record.
        throw;
    } catch (const std::exception& error) {
        WriteFailed(record_, error.what());
    }
    if (limitAt_ > 0 && limitAt_ < record_.index) standsAt_ = limitAt_;
}

bool TGridDataConverter::RecordRejected(const SourceRecord& record, const std::string& message) {
    // Messages about the record name its index, as when its Write failed.
    rejectedAt_ = record.index;
    try {
        WriteFailed(record, message);
    } catch (...) {
        rejectedAt_ = 0;
        throw;
    }
    rejectedAt_ = 0;
    if (!ErrorLimitExceeded()) return true;
    limitAt_ = record.index;
    return false;
}

void TGridDataConverter::WriteFailed(const SourceRecord& record, const std::string& message) {
    if (Status().ErrorCount < kDetailedWriteErrors) {
        Debug("TGridDataConverter.ConvertOneRecord DataWriter.Write " + record.position + ": " + message);
    } else if (Status().ErrorCount == kDetailedWriteErrors) {
        Debug("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20");
    }
    RecordFailed(record, WriteErrorText(record), message, true);
}

std::string TGridDataConverter::WriteErrorText(const SourceRecord& record) const {
    std::string text = "Write Data Error, at: " + record.position + "\r\n";
    for (int c = 0; c < columnCount_; ++c) {
        std::string value = kNullValueText;
        std::size_t length = 0;
        if (!record.IsNull(c)) {
            value = Trim(record.Shown(c));
            length = Utf8Length(value);
        }
        text += "Col: " + std::to_string(c) + "  Value: " + value + "  Length: " + std::to_string(length) + "\r\n";
    }
    return text;
}

void TGridDataConverter::RecordFailed(const SourceRecord& record, const std::string& text, const std::string& message,
                                      bool toBadFile, const std::string& unreadable) {
    ++Status().ErrorCount;
    if (toBadFile) SaveToBadFile(record, unreadable);
    ReportItemError(text, message);
}

void TGridDataConverter::SaveToBadFile(const SourceRecord& record, const std::string& unreadable) {
    std::string problem = unreadable;
    if (problem.empty()) {
        if (badFile_->WriteRecord(record)) return;
        problem = badFile_->Problem();
    } else {
        Debug("Write bad file error: " + problem);
    }
    // A rejected record that cannot be saved is lost: the first one says so
    // where the user looks, the run then fails.
    if (++Status().LostRecords > 1) return;
    const std::string message = "The bad file \"" + badFile_->FileName() + "\" cannot be written: " + problem +
                                "\r\nRejected records that cannot be saved there are lost.";
    ReportRecordError(message);
    GetLogger("cmdline").Error(message);
}

void TGridDataConverter::WriteHeldRecordsAtEnd() {
    if (standsAt_ > 0) return;  // the limit ended the loop; nothing is held
    const int errorsBefore = Status().ErrorCount;
    writer_->Flush();
    if (Status().ErrorCount == errorsBefore) return;
    // Records counted as converted failed after all.
    const int last = limitAt_ > 0 ? limitAt_ : lastRecord_;
    Status().Succeeded = std::max(0, last - Status().ErrorCount);
    if (limitAt_ == 0) return;
    if (limitAt_ < lastRecord_) {
        // Records followed the one that exceeded the limit: the loop would
        // have stopped before the next of them.
        standsAt_ = limitAt_ + 1;
        ReportErrorLimit();
    } else if (reader_->HasNext() && !IsStopped()) {
        // The last record exceeded it; the stop test after it would have
        // said so, as the loop's own test did not run on the news.
        ReportErrorLimit();
    }
}

void TGridDataConverter::EndConvert() {
    try {
        WriteHeldRecordsAtEnd();
    } catch (const TransactionLostError& lost) {
        StandAtLostBatch(lost);
        throw;
    }
    try {
        if (item_->EndsWriterWork()) {
            Debug("TGridDataConverter.EndConvert DataWriter.AfterWork");
            openWriter_ = nullptr;
            writer_->AfterWork();
        }
        Debug("TGridDataConverter.EndConvert Done");
    } catch (const std::exception& error) {
        // Ending the writer's work commits its last records: when that
        // fails those records are lost, so the item must not count as
        // converted. The error ends the item (it is reported as failed).
        ReportRecordError(error.what());
        throw Error(error.what());
    }
    if (badFile_->Written()) {
        Status().BadFile = badFile_->FileName();
        ReportRecordError("Please see the Bad File: " + badFile_->FileName() + ".");
    }
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::EndOpenWriterWork() {
    TDataWriter* writer = openWriter_;
    openWriter_ = nullptr;
    if (writer) writer->AfterWork();
}

void TGridDataConverter::AbortOpenWriterWork() {
    TDataWriter* writer = openWriter_;
    openWriter_ = nullptr;
    if (writer) writer->AbortWork();
}

int TGridDataConverter::ItemRecordsKept() const {
    return writer_ ? std::max(0, writer_->RecordsKept() - keptBeforeItem_) : 0;
}

std::string TGridDataConverter::BadFileWritten() const {
    return badFile_ && badFile_->Written() ? badFile_->FileName() : std::string();
}

int TGridDataConverter::RecordsRead() const {
    // Records read after one that exceeded the error limit inside a batch
    // were never converted.
    return limitAt_ > 0 && limitAt_ < lastRecord_ ? limitAt_ : lastRecord_;
}

RecordCounts TGridDataConverter::ItemCounts() const {
    RecordCounts counts;
    counts.read = RecordsRead();
    counts.committed = ItemRecordsKept();
    counts.rejected = Status().ErrorCount - Status().LostRecords;
    counts.lost = Status().LostRecords + (writer_ ? std::max(0, writer_->RecordsLost() - lostBeforeItem_) : 0);
    return counts;
}

void TGridDataConverter::Finalize() {
    if (writer_) {
        // After an error that ended the item, the records read before it
        // are written as one at a time would have written them.
        try {
            writer_->Flush();
        } catch (const std::exception& error) {
            GetGlobalLogger().Error(std::string("Writing the records held back failed: ") + error.what());
        }
        writer_->SetRejectedRecords(nullptr);
    }
    if (badFile_) badFile_->Finish();
    if (reader_) reader_->Close();
}

}  // namespace tabvane
