#pragma once

#include "access/Backend.h"
#include "log/NameValueList.h"
#include "schema/DBFieldTypeMap.h"

#include <string>

namespace tabvane {

// Translates the field types of a query's columns, which carry no database
// type text, into the column types of a destination database: by the
// generic type name ("string", "largeint", "widestring"; the TFieldType
// member name lower-cased without "ft") through one table per database
// (the eight of DatabaseKeyOf). A query's date-time column becomes a DB2
// timestamp, so the time of day is kept.
class TGenericFieldTypeMap {
public:
    // Stores the name and selects the table of its key; a name of another
    // database keeps the earlier selection (none at first).
    void SetDBType(const std::string& dbTypeName);
    const std::string& DBType() const { return dbType_; }

    // "" when no table is selected. Otherwise the name lower-cased with
    // every "ft" removed ("ftString" and "string" alike); a string field
    // gets the configured "DefaultFieldType" when one is set; otherwise the
    // table's type for the name, or its type for "unknown" when it has none.
    std::string ConvertFieldType(const std::string& fieldTypeName) const;
    // The type of a query's column, which follows its field type, length,
    // precision and scale: the column is described in the standard types
    // of TDBFieldTypeMap ("decimal(12,2)", "varchar(40)", "varraw(16)",
    // "smallint", "timestamp(6)") and converted and fitted to the
    // database's limits as a table's column is (a text past the row's
    // limit becomes a large object). A string column still gets the
    // configured "DefaultFieldType"; a field type with no standard type
    // (ftUnknown, ftVariant, ...) gets ConvertFieldType's.
    std::string ConvertColumn(const ColumnInfo& column) const;

    // The table of a database key (nullptr for an unknown key): generic type
    // name → database type.
    static const NameValueList* Table(const std::string& key);

private:
    const NameValueList* table_ = nullptr;  // not owned
    std::string dbType_;
    TDBFieldTypeMap standardMap_;  // destination side only
};

}  // namespace tabvane
