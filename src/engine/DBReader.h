#pragma once

#include "access/Backend.h"
#include "engine/DataReader.h"

#include <string>
#include <utility>
#include <vector>

namespace tabvane {

// A reader over a database table or query: what is read (source type, SQL
// text, schema and table), the total found on open (-1 when the source
// could not be counted: the total is then unknown and the loop reads to
// the end) and the column names of the open result.
class TDBReader : public TDataReader {
public:
    static constexpr const char* kClassName = "TDBReader";

    std::string SourceType;  // "Table" or "Query"
    std::string SQL;
    std::string SchemaName;
    std::string TableName;

    int TotalRows() const override { return total_; }
    int ColumnCount() const override { return static_cast<int>(fieldNames_.size()); }
    bool TotalUnknown() const override { return total_ < 0; }
    // "From Table: " + schema.table (or the table alone), or "From Query: " + SQL.
    std::string SourceDescription() const override;
    // The "Tabvane" folder of the documents folder + the table name
    // lower-cased + "_bad.csv".
    std::string BadFileName() const override;

    virtual void SetFetchRows(int count) = 0;
    virtual int GetFetchRows() const = 0;
    // True: date, time and timestamp values are rendered in fixed text
    // forms ("yyyy-mm-dd hh:nn:ss"), not in the layer's regional ones.
    void SetFixedDateTimeText(bool fixed) { fixedDateTimeText_ = fixed; }
    bool FixedDateTimeText() const { return fixedDateTimeText_; }
    // The columns (names and types) of the result the last open gave when
    // it ran sql, as one statement, and gave rows; nullptr otherwise. Kept
    // after Close until the next open, so that a caller who needs the
    // shape of the same statement does not run it again.
    const std::vector<ColumnInfo>* ResultColumnsOf(const std::string& sql) const {
        return !resultColumns_.empty() && resultSql_ == sql ? &resultColumns_ : nullptr;
    }

protected:
    void SetResultColumns(const std::string& sql, std::vector<ColumnInfo> columns) {
        resultSql_ = sql;
        resultColumns_ = std::move(columns);
    }

    int total_ = 0;
    std::vector<std::string> fieldNames_;

private:
    bool fixedDateTimeText_ = false;
    std::string resultSql_;
    std::vector<ColumnInfo> resultColumns_;
};

}  // namespace tabvane
