#pragma once

#include "engine/FileWriter.h"
#include "engine/SqlCreator.h"

#include <string>

namespace tabvane {

class TDBTableStruct;

// Writes the statements that would load the records into an SQL file
// instead of running them: one statement per record, each the builder's
// statement with every parameter replaced by the record's value as an SQL
// literal, followed by ";" and CR LF; for the load type Replace the file
// starts with the delete statement of the table. The destination structure
// is borrowed. File errors are raised as IoError; a value that cannot be
// written as a literal (a number column's non-number) raises Error for
// that record.
class TSqlWriter : public TFlatFileWriter {
public:
    std::string ClassName() const override { return "TSqlWriter"; }

    // Gives the builder the structure; the writer's columns become its
    // FieldNames.
    void SetTableStruct(TDBTableStruct& tableStruct);
    TSqlCreator& SqlCreator() { return sqlCreator_; }

    // The file writer's source names and types, and the source's numeric
    // columns and column types for the builder.
    void InitBySourceTableStruct(const TTableStruct& source) override;
    // Samples decide which columns are dates and numbers in the text.
    bool NeedReadSourceSample() const override { return true; }
    void ReadSourceSample(const SampleRows& samples) override;

    // Builds the statement (refusing an Update or Upsert without its key
    // before the file is touched), opens the file and writes the delete
    // statement for Replace.
    void BeforeWork() override;
    void BeginRecord() override { Line = template_; }
    void SetValue(int column, const std::string& value) override;
    // The column's parameter (a date column's whole expression) as null.
    void SetNull(int column) override;
    void Write(const SourceRecord& record) override;
    // The statements written into the file.
    int RecordsKept() const override { return written_; }
    void AfterWork() override { CloseFile(); }
    // Closes the file with the statements written so far.
    void AbortWork() override { CloseFile(); }

private:
    std::string template_;
    int written_ = 0;
    TSqlCreator sqlCreator_;
};

}  // namespace tabvane
