#pragma once

#include <string>
#include <vector>

namespace tabvane {

// One record of the source as the record loop read it, for whoever must
// name or show it after the reader moved on: a writer that writes records
// later than it receives them keeps a copy, and a record it cannot store
// comes back to the loop, the bad file and the error texts with its own
// values and position. The loop fills one record per source record,
// reusing its storage.
struct SourceRecord {
    // The loop's 1-based record index (the reader's RecordIndex).
    int index = 0;
    // How messages place it: the reader's PositionText (" Row 17").
    std::string position;
    // Per column: the text handed to the writer (the reader's
    // FilteredValue) and whether the column is NULL (its text is then "").
    std::vector<std::string> values;
    std::vector<char> nulls;
    // The texts shown for the record (the reader's Value), kept only when
    // they differ from values: for large values a reader saves to files.
    std::vector<std::string> shownValues;

    int ColumnCount() const { return static_cast<int>(values.size()); }
    bool IsNull(int column) const { return nulls[static_cast<std::size_t>(column)] != 0; }
    const std::string& Value(int column) const { return values[static_cast<std::size_t>(column)]; }
    // The text that shows the column: the reader's Value.
    const std::string& Shown(int column) const {
        return shownValues.empty() ? Value(column) : shownValues[static_cast<std::size_t>(column)];
    }
};

// Receives the records a writer found the database refused after Write had
// taken them (a writer that writes several records at once learns of a
// refusal only then): each one with the message of its failure, in the
// order the records came. The answer says whether the writer goes on with
// the records after it (false: they are never written).
class IRejectedRecords {
public:
    virtual ~IRejectedRecords() = default;
    virtual bool RecordRejected(const SourceRecord& record, const std::string& message) = 0;
};

}  // namespace tabvane
