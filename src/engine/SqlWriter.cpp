/*
 * Turns each record into one SQL statement written to a file. BeforeWork builds the statement
 * template once. BeginRecord copies the template into Line, SetValue and SetNull have the builder
 * fill each column's parameter in Line, and Write appends the finished line and counts it.
 */
#include "engine/SqlWriter.h"

#include "platform/Text.h"
#include "schema/TableStruct.h"

namespace tabvane {

void TSqlWriter::SetTableStruct(TDBTableStruct& tableStruct) {
    sqlCreator_.SetTableStruct(tableStruct);
    SetFieldNames(tableStruct.FieldNames);
}

void TSqlWriter::InitBySourceTableStruct(const TTableStruct& source) {
    TFileWriter::InitBySourceTableStruct(source);
    sqlCreator_.SetSourceFieldTypes(source.FieldTypes);
    sqlCreator_.SetSourceColumnTypes(source.FieldTypesInOrder());
}

void TSqlWriter::ReadSourceSample(const SampleRows& samples) { sqlCreator_.TakeSourceSample(samples); }

void TSqlWriter::BeforeWork() {
    // The statement is built before the file is opened, so a build that raises leaves the file
    // untouched.
    const std::string statement = sqlCreator_.BuildStatement();
    written_ = 0;
    OpenFile();
    // The load type is compared in lower case, so "Replace" and "REPLACE" both put the delete
    // ahead of every record.
    if (LowerCase(sqlCreator_.TableStruct().LoadType) == "replace") WriteText(sqlCreator_.BuildDelete() + ";\r\n");
    template_ = statement + ";\r\n";
}

void TSqlWriter::SetValue(int column, const std::string& value) { Line = sqlCreator_.FillValue(Line, column, value); }

void TSqlWriter::SetNull(int column) { Line = sqlCreator_.FillNull(Line, column); }

void TSqlWriter::Write(const SourceRecord&) {
    WriteText(Line);
    ++written_;
}

}  // namespace tabvane
