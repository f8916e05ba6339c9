#pragma once

#include "access/Backend.h"
#include "access/FieldType.h"
#include "log/NameValueList.h"
#include "schema/SampleRows.h"
#include "values/DateFormatMatcher.h"
#include "values/DateFormatParser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TDBObjectFactory;

// The working column structure of one side of a conversion: which columns
// take part and in which order (FieldNames), their field types, database
// types, date formats and null texts, the load type and update key, and
// the date format parser of the side's database. Name lists compare
// without regard to letter case; FieldTypes keys with regard to it.
class TTableStruct {
public:
    TTableStruct();
    virtual ~TTableStruct();
    TTableStruct(const TTableStruct&) = delete;
    TTableStruct& operator=(const TTableStruct&) = delete;

    NameValueList DateFormats;   // field = date format name; "auto detect" asks for detection
    NameValueList NullValues;    // field = the text that stands for NULL
    std::vector<std::string> NumberFields;   // fields whose samples are all numbers (text output)
    std::vector<std::string> AllFieldNames;  // every column of the table or query
    NameValueList FieldDBTypes;  // column = database type text
    std::map<std::string, TFieldType> FieldTypes;  // letter case matters
    // The result columns a statement reported (type, length, precision,
    // scale), where the structure was read from one; letter case matters.
    std::map<std::string, ColumnInfo> FieldColumns;
    std::vector<std::string> FieldNames;  // the fields converted, in conversion order
    std::string SchemaName;
    std::string TableName;
    std::string LoadType = "Replace";
    std::string UpdateKey;

    const std::string& DBType() const { return dbType_; }
    // Makes the parser of the database type ("" for the generic parser);
    // the same name keeps the same parser.
    void SetDBType(const std::string& dbType);
    TDateFormatParser& DateFormatParser() { return *parser_; }

    // Empties everything but DBType and the parser; LoadType "Replace".
    void Clear();
    void SetFieldNames(const std::vector<std::string>& names) { FieldNames = names; }
    // Field name = member name of its field type ("ftInteger"), one entry
    // per FieldNames entry. Error "Item not found" for a field without type.
    NameValueList GetFieldTypeNames() const;
    // The field type of each FieldNames entry, in that order; ftUnknown
    // for a field without type.
    std::vector<TFieldType> FieldTypesInOrder() const;
    // The column of each FieldNames entry, in that order: as the statement
    // reported it, else its name and field type only. Error "Item not
    // found" for a field without type.
    std::vector<ColumnInfo> GetFieldColumns() const;
    bool IsDateTimeField(const std::string& name) const;
    bool HasAutoDetectDateFormat() const;
    bool IsNumberField(const std::string& name) const;

    // Replaces "auto detect" date formats by the formats detected in the
    // sample column of each field.
    void ReadSourceSample(const SampleRows& samples);
    // For text output: which fields are dates (DateFormats, in the
    // database's spelling) and which are numbers (NumberFields).
    void ReadSourceSampleForToFile(const SampleRows& samples);
    // For sources without typed columns: a field type per field.
    void ReadSourceSampleForFieldTypes(const SampleRows& samples);

private:
    // The sample column of a field; Error with the sampling text when the
    // field lies beyond the samples' columns (or is not a field at all).
    int SampleColumn(const std::string& operation, const std::string& name, const SampleRows& samples) const;
    bool IsDateColumn(const SampleRows& samples, int column, std::string& converted);

    std::string dbType_;
    std::unique_ptr<TDateFormatParser> parser_;
};

// The structure of a database table or query on one side, read through
// that side's database object factory (borrowed).
class TDBTableStruct : public TTableStruct {
public:
    void SetDBObjectFactory(TDBObjectFactory* factory);
    TDBObjectFactory* DBObjectFactory() const { return factory_; }

    // Reads AllFieldNames, FieldNames, FieldTypes and FieldDBTypes of
    // SchemaName.TableName from the database.
    void FillStruct();
    // Reads AllFieldNames, FieldNames and FieldTypes from the columns of a
    // statement (run with one row per fetch and no record count).
    void FetchFieldNamesAndTypes(const std::string& sql);
    // The same from the columns of a result already at hand.
    void TakeFieldNamesAndTypes(const std::vector<ColumnInfo>& columns);

private:
    TDBObjectFactory& Factory() const;

    TDBObjectFactory* factory_ = nullptr;
};

// The destination's matcher: the fields of date and time types take a
// date format; the structure's parser proposes it.
class TTableDateFormatMatcher : public TDateFormatMatcher {
public:
    explicit TTableDateFormatMatcher(TDBTableStruct& tableStruct)
        : TDateFormatMatcher(nullptr), tableStruct_(tableStruct) {}
    TDateFormatParser* GetParser() const override { return &tableStruct_.DateFormatParser(); }
    bool IsEnabled() const override { return true; }
    bool IsDateField(const std::string& fieldName) const override {
        return tableStruct_.FieldTypes.count(fieldName) != 0 && tableStruct_.IsDateTimeField(fieldName);
    }

private:
    TDBTableStruct& tableStruct_;
};

}  // namespace tabvane
