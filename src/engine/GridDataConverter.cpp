#include "engine/GridDataConverter.h"

#include "engine/BadFileCreator.h"
#include "engine/ConvertItemView.h"
#include "engine/DataReader.h"
#include "engine/DataWriter.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>

namespace tabvane {
namespace {

constexpr int kDetailedWriteErrors = 20;

void Debug(const std::string& text) { GetGlobalLogger().Debug(text); }

}  // namespace

void TGridDataConverter::Init() {
    reader_ = nullptr;
    writer_ = nullptr;
    badFile_ = nullptr;
    if (!item_) throw Error("TGridDataConverter has no conversion item.");
    Debug("TGridDataConverter.Init ConvertItem.Prepare");
    item_->Prepare();
    Debug("TGridDataConverter.Init DataReader");
    reader_ = &item_->DataReader();
    Debug("TGridDataConverter.Init DataWriter");
    writer_ = &item_->DataWriter();
    keptBeforeItem_ = writer_->RecordsKept();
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
        Debug("TGridDataConverter.StartConvert DataReader.GotoIndex");
        // Always moves to the first row of the item: for a row window this
        // skips the rows before it, also when the source's total is unknown
        // or smaller than the window's start. Readers never move backwards,
        // so on a plain reader this does nothing.
        reader_->GotoIndex(1);
        Debug("TGridDataConverter.StartConvert Done");
    } catch (const std::exception& error) {
        ReportRecordError(error.what());
        throw Error(error.what());
    }
}

bool TGridDataConverter::HasNext() { return reader_->HasNext(); }

void TGridDataConverter::Next() {
    try {
        reader_->Next();
    } catch (const std::exception& error) {
        // Rows come in blocks: reading the next one can meet a broken
        // connection or a failing source, which ends the item.
        throw Error(ContextMessage("Reading the source failed at record " + std::to_string(reader_->RecordIndex()) +
                                       ", so the item ends here.",
                                   error.what()));
    }
}

bool TGridDataConverter::TotalUnknown() const { return reader_->TotalUnknown(); }

int TGridDataConverter::CurrentIndex() const { return reader_ ? reader_->RecordIndex() : 0; }

void TGridDataConverter::ConvertOneRecord() {
    writer_->BeginRecord();
    for (int i = 0; i < columnCount_; ++i) {
        bool isNull = false;
        std::string value;
        try {
            isNull = reader_->IsNull(i);
            if (!isNull) value = reader_->FilteredValue(i);
        } catch (const std::exception& error) {
            Debug("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(" + std::to_string(i) + ")");
            RecordFailed("Read Data Error, at: " + reader_->PositionText(), error.what(), false);
            return;
        }
        try {
            if (isNull) {
                writer_->SetNull(i);
            } else {
                writer_->SetValue(i, value);
            }
        } catch (const std::exception& error) {
            Debug("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(" + std::to_string(i) + ")");
            RecordFailed("Set Value Error, at " + reader_->PositionText() + ", Col: " + std::to_string(i) + " [" +
                             reader_->FieldName(i) + "]" + ", Value: " + (isNull ? kNullValueText : value),
                         error.what(), true);
            return;
        }
    }
    try {
        writer_->Write();
    } catch (const TransactionLostError&) {
        // The records since the last commit went with the transaction: the
        // item ends instead of counting one failed record.
        throw;
    } catch (const std::exception& error) {
        if (Status().ErrorCount < kDetailedWriteErrors) {
            Debug("TGridDataConverter.ConvertOneRecord DataWriter.Write " + reader_->PositionText() + ": " +
                  error.what());
        } else if (Status().ErrorCount == kDetailedWriteErrors) {
            Debug("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20");
        }
        RecordFailed(WriteErrorText(), error.what(), true);
    }
}

std::string TGridDataConverter::WriteErrorText() {
    std::string text = "Write Data Error, at: " + reader_->PositionText() + "\r\n";
    for (int c = 0; c < columnCount_; ++c) {
        std::string value;
        std::size_t length = 0;
        try {
            if (reader_->IsNull(c)) {
                value = kNullValueText;
            } else {
                value = Trim(reader_->Value(c));
                length = Utf8Length(value);
            }
        } catch (const std::exception& error) {
            value = error.what();
            length = Utf8Length(value);
        }
        text += "Col: " + std::to_string(c) + "  Value: " + value + "  Length: " + std::to_string(length) + "\r\n";
    }
    return text;
}

void TGridDataConverter::RecordFailed(const std::string& text, const std::string& message, bool toBadFile) {
    ++Status().ErrorCount;
    if (toBadFile) SaveToBadFile();
    ReportItemError(text, message);
}

void TGridDataConverter::SaveToBadFile() {
    if (badFile_->WriteRecord()) return;
    // A rejected record that cannot be saved is lost: the first one says so
    // where the user looks, the run then fails.
    if (++Status().LostRecords > 1) return;
    const std::string message = "The bad file \"" + badFile_->FileName() + "\" cannot be written: " +
                                badFile_->Problem() + "\r\nRejected records that cannot be saved there are lost.";
    ReportRecordError(message);
    GetLogger("cmdline").Error(message);
}

void TGridDataConverter::EndConvert() {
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

void TGridDataConverter::Finalize() {
    if (badFile_) badFile_->Finish();
    if (reader_) reader_->Close();
}

}  // namespace tabvane
