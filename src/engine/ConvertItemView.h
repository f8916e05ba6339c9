#pragma once

namespace tabvane {

class TDataReader;
class TDataWriter;
class TBadFileCreator;

// What the record loop needs of the conversion item it converts. The
// session's conversion item implements it; the loop never sees the
// source and destination options behind it.
class IConvertItem {
public:
    virtual ~IConvertItem() = default;

    // Readies the reader and writer of the item (sample rows, structures).
    virtual void Prepare() = 0;
    virtual TDataReader& DataReader() = 0;
    virtual TDataWriter& DataWriter() = 0;
    virtual TBadFileCreator& BadFileCreator() = 0;
    // Called once the reader is open: the bad file is set up from it and
    // the column counts of reader and writer are compared.
    virtual void DoAfterDataReaderOpen() = 0;
    // Failed records the item tolerates; 0 or less allows any number.
    virtual int ErrorsToAllow() const = 0;
    // False for the later items of several sources loading into one
    // destination: the writer's work was begun by the first item.
    virtual bool BeginsWriterWork() const = 0;
    // False for all but the last of those items: the last ends the work.
    virtual bool EndsWriterWork() const = 0;
};

}  // namespace tabvane
