/*
 * Prepares one session item for conversion. The source is readied and gives its reader. The
 * destination gives a writer, unless the item belongs to a set and follows the set's first item;
 * then writer_ keeps the writer that an earlier Prepare stored. A row window may wrap the reader,
 * and the writer then receives the source's structure and sample rows. BeginsWriterWork and
 * EndsWriterWork tell the engine where a shared writer's work starts and stops.
 */
#include "session/ConvertItem.h"

#include "log/Logger.h"
#include "platform/Error.h"

namespace tabvane {
namespace {
void Debug(const std::string& text) { GetGlobalLogger().Debug(text); }
}  // namespace

// In a set, only the first item makes a writer; later items reuse writer_ from an earlier Prepare,
// and DataWriter throws if none has run.
bool TConvertItem::SharesWriterOfEarlierItem() const { return DestOptions->InSet && !DestOptions->IsFirstItem; }

bool TConvertItem::BeginsWriterWork() const { return !SharesWriterOfEarlierItem(); }

// Outside a set every item ends its writer's work; inside one, only the last item does.
bool TConvertItem::EndsWriterWork() const { return !DestOptions->InSet || DestOptions->IsLastItem; }

void TConvertItem::Prepare() {
    if (!SourceOptions || !DestOptions) throw Error("The conversion item has no source or destination.");
    Debug("SourceOptions.PrepareConvert");
    GetLogger("cmdline").Info("SourceOptions.PrepareConvert");
    // The source is prepared before its reader is taken and before the row window asks that reader
    // for its total.
    SourceOptions->PrepareConvert();
    Debug("SourceOptions.DataReader");
    reader_ = &SourceOptions->DataReader();
    if (!SharesWriterOfEarlierItem()) {
        Debug("DestOptions.PrepareConvert");
        DestOptions->PrepareConvert();
        Debug("DestOptions.DataWriter");
        writer_ = &DestOptions->DataWriter();
    }
    Debug("ConfigDataReaderWithConvertRowsSelectOptions");
    ConfigDataReaderWithConvertRowsSelectOptions();
    TDataWriter& writer = DataWriter();
    if (writer.NeedInitBySourceTableStruct()) {
        Debug("FDataWriter.InitBySourceTableStruct");
        writer.InitBySourceTableStruct(SourceOptions->TableStruct());
    }
    if (writer.NeedReadSourceSample()) {
        Debug("FDataWriter.ReadSourceSample");
        writer.ReadSourceSample(SourceOptions->SampleRowList);
    }
    Debug(SourceOptions->GetDescription());
    Debug(DestOptions->GetDescription());
    Debug(DataReader().GetDescription());
    Debug(writer.GetDescription());
}

void TConvertItem::ConfigDataReaderWithConvertRowsSelectOptions() {
    // A window left from an earlier item is dropped first, so an item without part selection reads
    // its whole source.
    rowWindow_.reset();
    if (!RowsSelectOptions || !RowsSelectOptions->IsPart()) return;
    const int total = reader_->TotalRows();
    const int skip = RowsSelectOptions->SkipRows;
    // With SkipRows 10, a total of 10 throws and a total of 11 passes; a total of 0 or less counts
    // as unknown and is not checked.
    if (total > 0 && total < skip + 1) {
        throw Error("Error: Skip rows (" + std::to_string(skip) + ") >= Total rows (" + std::to_string(total) + ")");
    }
    rowWindow_ = std::make_unique<TPartRowDataReader>(*reader_, RowsSelectOptions->LoadRows, skip + 1);
}

TDataReader& TConvertItem::DataReader() {
    // The row window, when set, stands in for the reader, for the bad file and the column check as
    // well.
    if (rowWindow_) return *rowWindow_;
    if (!reader_) throw Error("The conversion item was not prepared.");
    return *reader_;
}

TDataWriter& TConvertItem::DataWriter() {
    if (!writer_) throw Error("The conversion item was not prepared.");
    return *writer_;
}

void TConvertItem::DoAfterDataReaderOpen() {
    badFile_.Prepare(DataReader());
    const int readColumns = DataReader().ColumnCount();
    const int writeColumns = DataWriter().ColumnCount();
    // The writer needs at least as many columns as the reader gives; 5 read against 4 written
    // throws, reporting both counts and the source's selected and origin column counts.
    if (writeColumns < readColumns) {
        throw Error("ReadColumnCount: " + std::to_string(readColumns) + " > WriteColumnCount: " +
                    std::to_string(writeColumns) + ", SourceOptions.SelectedColumnCount: " +
                    std::to_string(SourceOptions->SelectedColumnCount()) + ", SourceOptions.OriginColumnCount: " +
                    std::to_string(SourceOptions->OriginColumnCount()) + ". ");
    }
}

}  // namespace tabvane
