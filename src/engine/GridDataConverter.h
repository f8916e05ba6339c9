#pragma once

#include "engine/IterativeConverter.h"

namespace tabvane {

class IConvertItem;
class TDataReader;
class TDataWriter;
class TBadFileCreator;

// The record loop over one conversion item: pulls every record of the
// item's reader through its writer column by column, counts and reports
// failed records and copies them to the item's bad file. One converter
// runs the items of a session one after another; the item is borrowed.
class TGridDataConverter : public TIterativeConverter {
public:
    void SetConvertItem(IConvertItem* item) { item_ = item; }
    IConvertItem* ConvertItem() const { return item_; }

    // True while a writer's work was begun (BeforeWork) and not yet ended:
    // between the items of several sources sharing one writer, or after an
    // item ended in an error.
    bool WriterWorkOpen() const { return openWriter_ != nullptr; }
    // Ends the open work with AfterWork (its records are committed).
    void EndOpenWriterWork();
    // Ends the open work with AbortWork (uncommitted records are rolled back).
    void AbortOpenWriterWork();
    // Records of the item that stay in the destination (those committed, or
    // still to be committed by an open shared work); for the line that says
    // what a failed item left behind.
    int ItemRecordsKept() const;

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Finalize() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    bool TotalUnknown() const override;
    void CalcTotalRows() override;
    int CurrentIndex() const override;

private:
    // A record error: counted, reported with text, and (except for read
    // errors) the record copied to the bad file first.
    void RecordFailed(const std::string& text, const std::string& message, bool toBadFile);
    // Copies the failed record to the bad file; a record that cannot be
    // saved counts as lost (the first is reported at error level).
    void SaveToBadFile();
    std::string WriteErrorText();

    IConvertItem* item_ = nullptr;
    int columnCount_ = 0;
    TDataReader* reader_ = nullptr;
    TDataWriter* writer_ = nullptr;
    TBadFileCreator* badFile_ = nullptr;
    TDataWriter* openWriter_ = nullptr;
    int keptBeforeItem_ = 0;  // the writer's kept records when the item began
};

}  // namespace tabvane
