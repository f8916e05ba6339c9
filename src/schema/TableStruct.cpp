/*
 * Holds one side's column structure and fills it in one of two ways. TDBTableStruct asks the
 * dictionary for the type texts and runs the table's select with a false condition to learn names
 * and field types. Otherwise it reads sample rows, where a field's sample column is its position
 * in FieldNames. From the samples it guesses date formats with the parser that SetDBType chose,
 * number fields for text output, or field types for sources without typed columns. FieldNames,
 * FieldTypes and FieldColumns must agree by name for the typed lookups to succeed.
 */
#include "schema/TableStruct.h"

#include "access/Query.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "values/NumberText.h"

#include <cstdlib>
#include <limits>

namespace tabvane {
namespace {

// Compared with the lower-cased date format value, so "Auto Detect" or "AUTO DETECT" in
// DateFormats also asks for detection.
constexpr char kAutoDetect[] = "auto detect";
// A sample value whose Utf8Length is this or more makes its field a memo, before any date or
// number test runs.
constexpr std::size_t kMemoLength = 256;

// Empty texts and "N/A" in any letter case are skipped by the sample tests, so a column of "12",
// "" and "n/a" still counts as whole numbers.
bool IsNotAValue(const std::string& value) { return value.empty() || SameText(value, "N/A"); }

// Whether every value of a sample column that says something passes the
// test (the scan stops at the first that fails), and at least one does.
template <typename Test>
bool EveryValueIs(const SampleRows& samples, int column, Test test) {
    // Stays false when every value is skipped or every row is too short, so an all-empty column is
    // never a number column and keeps the string type.
    bool any = false;
    for (const auto& row : samples) {
        if (static_cast<std::size_t>(column) >= row.size()) continue;
        const std::string& value = row[static_cast<std::size_t>(column)];
        if (IsNotAValue(value)) continue;
        if (!test(value)) return false;
        any = true;
    }
    return any;
}

bool IsPlainNumberValue(const std::string& value) { return IsPlainNumber(value); }

template <typename Integer>
bool IsWholeNumber(const std::string& value) {
    // Whole when ReadWholeNumber gives a value for that integer type; field typing tries int32
    // first and int64 only as a float fallback, so 3000000000 makes a float field.
    return ReadWholeNumber<Integer>(value).has_value();
}

// A float in the system's number format (its decimal separator) or in "."
// form.
bool IsFloat(const std::string& value) {
    const std::string text = Trim(value);
    if (text.empty()) return false;
    char* end = nullptr;
    // A float only when strtod consumes the whole trimmed text; "1.5x" stops at the x and fails.
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::string SamplingError(const std::string& operation, const std::string& name, int column, std::size_t count) {
    return "TTableStruct." + operation + ", FieldName: " + name + " FieldIndex: " + std::to_string(column) + " > " +
           " Source Column Count: " + std::to_string(count) + " - 1";
}

}  // namespace

TTableStruct::TTableStruct() : parser_(std::make_unique<TDateFormatParser>()) {}

TTableStruct::~TTableStruct() = default;

void TTableStruct::SetDBType(const std::string& dbType) {
    // The same name with an existing parser keeps that parser and any state it holds.
    if (dbType == dbType_ && parser_) return;
    dbType_ = dbType;
    // An empty name gives the generic parser; any other name goes to NewDateFormatParser.
    parser_ = dbType.empty() ? std::make_unique<TDateFormatParser>() : NewDateFormatParser(dbType);
}

void TTableStruct::Clear() {
    SchemaName.clear();
    TableName.clear();
    UpdateKey.clear();
    // dbType_ and parser_ are left as they are.
    LoadType = "Replace";
    AllFieldNames.clear();
    FieldDBTypes.Clear();
    FieldTypes.clear();
    FieldColumns.clear();
    DateFormats.Clear();
    NullValues.Clear();
    NumberFields.clear();
    FieldNames.clear();
}

NameValueList TTableStruct::GetFieldTypeNames() const {
    NameValueList names;
    for (const std::string& field : FieldNames) {
        const auto found = FieldTypes.find(field);
        if (found == FieldTypes.end()) throw Error("Item not found: " + field);
        names.Add(field, FieldTypeName(found->second));
    }
    return names;
}

std::vector<ColumnInfo> TTableStruct::GetFieldColumns() const {
    std::vector<ColumnInfo> columns;
    for (const std::string& field : FieldNames) {
        const auto read = FieldColumns.find(field);
        // A column reported by a statement carries its length, precision and scale and is used
        // whole.
        if (read != FieldColumns.end()) {
            columns.push_back(read->second);
            continue;
        }
        const auto found = FieldTypes.find(field);
        if (found == FieldTypes.end()) throw Error("Item not found: " + field);
        // A field typed only by sample reading gets a column with its name and type alone.
        ColumnInfo column;
        column.name = field;
        column.type = found->second;
        columns.push_back(column);
    }
    return columns;
}

bool TTableStruct::IsDateTimeField(const std::string& name) const {
    const auto found = FieldTypes.find(name);
    if (found == FieldTypes.end()) throw Error("Item not found: " + name);
    return IsDateTimeType(found->second);
}

std::vector<TFieldType> TTableStruct::FieldTypesInOrder() const {
    std::vector<TFieldType> types;
    types.reserve(FieldNames.size());
    for (const std::string& name : FieldNames) {
        const auto found = FieldTypes.find(name);
        // Unlike GetFieldTypeNames, a field without type gives ftUnknown here instead of an Error.
        types.push_back(found == FieldTypes.end() ? TFieldType::ftUnknown : found->second);
    }
    return types;
}

bool TTableStruct::HasAutoDetectDateFormat() const {
    for (std::size_t i = 0; i < DateFormats.Count(); ++i) {
        if (LowerCase(DateFormats.ValueAt(i)) == kAutoDetect) return true;
    }
    return false;
}

bool TTableStruct::IsNumberField(const std::string& name) const { return IndexOfName(NumberFields, name) >= 0; }

int TTableStruct::SampleColumn(const std::string& operation, const std::string& name,
                               const SampleRows& samples) const {
    // The column count comes from the first row only; every caller returns early on empty samples,
    // so front() has a row.
    const std::size_t count = samples.front().size();
    const int column = IndexOfName(FieldNames, name);
    // A field that is not among FieldNames has no sample column either.
    if (count == 0 || column < 0 || static_cast<std::size_t>(column) > count - 1) {
        throw Error(SamplingError(operation, name, column, count));
    }
    return column;
}

void TTableStruct::ReadSourceSample(const SampleRows& samples) {
    // With no date formats or no samples, DateFormats stays as it is, "auto detect" entries
    // included.
    if (DateFormats.Empty() || samples.empty()) return;
    for (std::size_t i = 0; i < DateFormats.Count(); ++i) {
        if (LowerCase(DateFormats.ValueAt(i)) != kAutoDetect) continue;
        const std::string name = DateFormats.Name(i);
        const int column = SampleColumn("ReadSourceSample", name, samples);
        DateFormats.Set(name, parser_->DetectColumnDateFormat(samples, column));
    }
}

bool TTableStruct::IsDateColumn(const SampleRows& samples, int column, std::string& converted) {
    const std::string raw = parser_->DetectColumnFormatRaw(samples, column);
    const std::string upper = UpperCase(raw);
    // Undetectable columns, Excel-style formats and the digit-only patterns yyyymm and yymmdd are
    // not dates, so a column of 202401 goes on to the number tests.
    if (upper == "CANNOT DETECT" || upper.find("EXCEL") != std::string::npos || raw == "yyyymm" ||
        raw == "yymmdd") {
        return false;
    }
    converted = parser_->ConvertFormatName(raw);
    return true;
}

void TTableStruct::ReadSourceSampleForToFile(const SampleRows& samples) {
    if (samples.empty()) return;
    // Earlier date formats and number fields, explicit ones included, are discarded; a field found
    // to be a date is never also listed as a number.
    DateFormats.Clear();
    NumberFields.clear();
    for (const std::string& name : FieldNames) {
        const int column = SampleColumn("ReadSourceSampleForToFile", name, samples);
        std::string converted;
        if (IsDateColumn(samples, column, converted)) {
            DateFormats.Set(name, converted);
        } else if (EveryValueIs(samples, column, IsPlainNumberValue)) {
            NumberFields.push_back(name);
        }
    }
}

void TTableStruct::ReadSourceSampleForFieldTypes(const SampleRows& samples) {
    FieldTypes.clear();
    FieldColumns.clear();
    // Every field starts as a string, so with no samples all fields are strings, and a field that
    // fails every test stays one.
    for (const std::string& name : FieldNames) FieldTypes[name] = TFieldType::ftString;
    if (samples.empty()) return;
    for (const std::string& name : FieldNames) {
        const int column = SampleColumn("ReadSourceSampleForFieldTypes", name, samples);
        bool isMemo = false;
        for (const auto& row : samples) {
            if (static_cast<std::size_t>(column) < row.size() &&
                Utf8Length(row[static_cast<std::size_t>(column)]) >= kMemoLength) {
                isMemo = true;
            }
        }
        std::string converted;
        if (isMemo) {
            FieldTypes[name] = TFieldType::ftMemo;
        } else if (IsDateColumn(samples, column, converted)) {
            // A converted format containing "ff" makes a timestamp; any other date format makes a
            // date-time.
            FieldTypes[name] =
                converted.find("ff") != std::string::npos ? TFieldType::ftTimeStamp : TFieldType::ftDateTime;
        } else if (EveryValueIs(samples, column, IsWholeNumber<std::int32_t>)) {
            FieldTypes[name] = TFieldType::ftInteger;
        } else if (EveryValueIs(samples, column,
                                [](const std::string& v) { return IsFloat(v) || IsWholeNumber<std::int64_t>(v); })) {
            FieldTypes[name] = TFieldType::ftFloat;
        }
    }
}

void TDBTableStruct::SetDBObjectFactory(TDBObjectFactory* factory) {
    factory_ = factory;
    // A null factory is stored but leaves the DB type and parser unchanged.
    if (factory_) SetDBType(factory_->GetDBType());
}

TDBObjectFactory& TDBTableStruct::Factory() const {
    if (!factory_) throw Error("The table structure has no database.");
    return *factory_;
}

void TDBTableStruct::FillStruct() {
    GetGlobalLogger().Debug("TDBTableStruct.FillStruct, DBType: " + DBType());
    TDBDictionary& dictionary = Factory().GetDictionary();
    FieldDBTypes = dictionary.GetDBFieldTypes(SchemaName, TableName);
    GetGlobalLogger().Debug("TDBTableStruct.FillStruct, GetFieldDBTypes: " + SchemaName + "." + TableName);
    // The condition 1=0 returns no rows, so only the column descriptions are read.
    const std::string sql = dictionary.GetSelectSql(SchemaName, TableName) + " where 1=0";
    FetchFieldNamesAndTypes(sql);
    GetGlobalLogger().Debug("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: " + sql);
}

void TDBTableStruct::FetchFieldNamesAndTypes(const std::string& sql) {
    // The lists are emptied before the query opens, so a failing statement leaves the structure
    // without fields.
    AllFieldNames.clear();
    FieldNames.clear();
    FieldTypes.clear();
    FieldColumns.clear();
    Query query(&Factory().GetConnection());
    query.SetForwardOnly(true);
    query.SetRowsPerFetch(1);
    query.SetRecordCountEnabled(false);
    query.SetSql(sql);
    query.Open();
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < query.FieldCount(); ++i) columns.push_back(query.Field(i));
    TakeFieldNamesAndTypes(columns);
}

void TDBTableStruct::TakeFieldNamesAndTypes(const std::vector<ColumnInfo>& columns) {
    AllFieldNames.clear();
    FieldNames.clear();
    FieldTypes.clear();
    FieldColumns.clear();
    for (const ColumnInfo& column : columns) {
        AllFieldNames.push_back(column.name);
        // Every column becomes a converted field, in result order; a repeated name appears twice
        // in the lists, but its later column wins in FieldTypes and FieldColumns.
        FieldNames.push_back(column.name);
        FieldTypes[column.name] = column.type;
        FieldColumns[column.name] = column;
    }
}

}  // namespace tabvane
