#pragma once

#include "engine/SourceRecord.h"
#include "engine/TxtWriter.h"

#include <string>

namespace tabvane {

class TDataReader;

// The bad file of one conversion item: failed records, as read from the
// source (each with its own values, also when it failed after the reader
// moved on), in a CSV file that reads back to those values (RFC 4180):
// UTF-8 with byte-order mark, records ending in CR LF, every value in
// double quotes with a quote inside doubled and line breaks kept as they
// are, a NULL as an empty field without quotes.
//
// The file is created at the first failed record, always as a new file:
// when the reader's name is taken (by an earlier run, or by a run going on
// at the same time) a number goes before ".csv" ("orders_bad.2.csv"), so a
// run never writes into, moves or deletes another run's bad file. A file
// that cannot be made where the reader wants it goes to the "Tabvane"
// folder of the documents folder. A record is in the file, wholly, once
// WriteRecord gave true (nothing waits in a buffer); a record that cannot be
// saved (a full disk) leaves nothing of itself there and is reported to the
// caller (WriteRecord gives false, Problem says why); it never stops a
// conversion.
class TBadFileCreator {
public:
    TBadFileCreator();

    // Takes the file name, header flag and columns of the item's reader.
    void Prepare(const TDataReader& reader);
    // Marks that nothing was written yet in this item.
    void StartCreate() { written_ = false; }
    // Writes the record's shown values; false when it could not be saved.
    bool WriteRecord(const SourceRecord& record);
    // Closes the file, and deletes it when this creator made it and nothing
    // could be written into it.
    void Finish();
    void Close();

    bool Written() const { return written_; }
    // The file written (or to be written) by this item.
    const std::string& FileName() const { return fileName_; }
    // Why the last record could not be saved.
    const std::string& Problem() const { return problem_; }

private:
    void Open();

    std::string fileName_;
    std::string problem_;
    bool written_ = false;
    bool isOpen_ = false;
    bool created_ = false;  // the file at FileName was made by this creator
    TTxtWriter writer_;
    int columnCount_ = 0;
};

}  // namespace tabvane
