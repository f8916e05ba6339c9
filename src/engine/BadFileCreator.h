#pragma once

#include "engine/TxtWriter.h"

#include <string>

namespace tabvane {

class TDataReader;

// The bad file of one conversion item: failed records, as read from the
// source, in a CSV file (UTF-8 with byte-order mark, CR LF, every value in
// double quotes, a NULL as an empty field without quotes). The file is created at the first failed record; an
// earlier file of the same name is kept as name + ".bak". When an item
// ends without failed records no file remains. A file that cannot be made
// where the reader wants it goes to the "Tabvane" folder of the documents
// folder. Failures of the bad file are logged and never stop a conversion.
class TBadFileCreator {
public:
    TBadFileCreator();

    // Takes the file name, header flag and columns of the item's reader
    // (borrowed until the next Prepare).
    void Prepare(TDataReader& reader);
    // Marks that nothing was written yet in this item.
    void StartCreate() { written_ = false; }
    // Writes the reader's current record.
    void WriteRecord();
    // Closes the file, and deletes it when nothing was written.
    void Finish();
    void Close();
    void DeleteIfEmpty();

    bool Written() const { return written_; }
    const std::string& FileName() const { return fileName_; }

private:
    void Open();

    std::string fileName_;
    bool written_ = false;
    bool isOpen_ = false;
    TDataReader* reader_ = nullptr;
    TTxtWriter writer_;
    int columnCount_ = 0;
};

}  // namespace tabvane
