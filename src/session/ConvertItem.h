#pragma once

#include "engine/BadFileCreator.h"
#include "engine/ConvertItemView.h"
#include "engine/FilterDataReader.h"
#include "session/DestOptions.h"
#include "session/RowsAndMiscOptions.h"
#include "session/SourceOptions.h"

#include <memory>

namespace tabvane {

// The working bundle through which the engine converts the current item
// of a session: the current source and destination options, the session's
// rows selection and miscellaneous options (all borrowed), the reader and
// writer they give, and the item's bad file (owned). Reused for every item.
class TConvertItem : public IConvertItem {
public:
    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
    TConvertRowsSelectOptions* RowsSelectOptions = nullptr;
    TConvertMiscOptions* MiscOptions = nullptr;

    // Readies the source (sample, selection, reader), the destination
    // (structure, writer, unless a shared writer is already in use), the
    // row window, and hands the writer the source's structure and sample
    // rows (date formats to detect are resolved from the sample for every
    // item).
    void Prepare() override;
    TDataReader& DataReader() override;
    TDataWriter& DataWriter() override;
    TBadFileCreator& BadFileCreator() override { return badFile_; }
    void DoAfterDataReaderOpen() override;
    int ErrorsToAllow() const override { return MiscOptions ? MiscOptions->ErrorsToAllow : 0; }
    bool BeginsWriterWork() const override;
    bool EndsWriterWork() const override;
    bool ConvertsData() const { return DestOptions->ConvertsData(); }

    // With rows selection "part", the reader becomes a window of LoadRows
    // rows after SkipRows rows; Error when a known total is not greater
    // than SkipRows.
    void ConfigDataReaderWithConvertRowsSelectOptions();

private:
    bool SharesWriterOfEarlierItem() const;

    TDataReader* reader_ = nullptr;
    TDataWriter* writer_ = nullptr;
    std::unique_ptr<TPartRowDataReader> rowWindow_;
    TBadFileCreator badFile_;
};

}  // namespace tabvane
