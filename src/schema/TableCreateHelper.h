#pragma once

#include "log/NameValueList.h"
#include "schema/GenericFieldTypeMap.h"

#include <string>
#include <vector>

namespace tabvane {

// Gathers what a new table made from a non-table source needs: the
// destination schema and table name, and the destination column types of
// the source's field types (a query's columns carry only TFieldType), or,
// for a source that only names its fields, those names.
class TTableCreateHelper {
public:
    // columns: the source's fields with their field types and, where
    // known, lengths, precisions and scales. FieldTypes becomes field name =
    // destination type (TGenericFieldTypeMap::ConvertColumn). Logs "Source
    // DB Type: Query" and the list of field name = field type, then "Dest DB
    // Type: " + the destination and the result (debug level).
    void MapFieldTypes(const std::vector<ColumnInfo>& columns, const std::string& destDBType);

    std::string DestSchema;
    std::string TableName;
    NameValueList FieldTypes;               // field name = destination type
    std::vector<std::string> SourceFieldNames;  // for sources that give only names

private:
    TGenericFieldTypeMap typeMap_;
};

}  // namespace tabvane
