#include "schema/GenericFieldTypeMap.h"

#include "factory/AppSettings.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/SchemaText.h"

#include <array>

namespace tabvane {
namespace {

// One table per database key, in key order.
const std::array<NameValueList, kDatabaseKeyCount>& Tables() {
    static const std::array<NameValueList, kDatabaseKeyCount> tables = {
        // access
        MakeTypeTable({{"integer", "integer"}, {"largeint", "number"}, {"bytes", "longbinary"}, {"boolean", "yesno"},
                   {"string", "text(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
                   {"timestamp", "timestamp"}, {"float", "number"}, {"blob", "longbinary"},
                   {"widestring", "text(255)"}, {"memo", "memo"}, {"unknown", "text(255)"}}),
        // mssql
        MakeTypeTable({{"integer", "int"}, {"largeint", "bigint"}, {"bytes", "binary"}, {"boolean", "bit"},
                   {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "datetime"}, {"time", "datetime"},
                   {"float", "float"}, {"blob", "varbinary(MAX)"}, {"widestring", "nvarchar(255)"},
                   {"memo", "varchar(MAX)"}, {"unknown", "varchar(255)"}, {"timestamp", "datetime"},
                   {"guid", "uniqueidentifier"}}),
        // oracle
        MakeTypeTable({{"integer", "number"}, {"largeint", "number"}, {"bytes", "blob"}, {"boolean", "number(1)"},
                   {"string", "varchar2(255)"}, {"datetime", "date"}, {"date", "date"}, {"time", "date"},
                   {"float", "number"}, {"blob", "blob"}, {"widestring", "nvarchar2(255)"}, {"memo", "clob"},
                   {"unknown", "varchar2(255)"}, {"timestamp", "timestamp"}}),
        // mysql
        MakeTypeTable({{"integer", "bigint"}, {"largeint", "bigint"}, {"bytes", "binary"}, {"boolean", "boolean"},
                   {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
                   {"float", "float"}, {"blob", "longblob"}, {"widestring", "varchar(255)"}, {"memo", "longtext"},
                   {"unknown", "varchar(255)"}, {"timestamp", "timestamp"}}),
        // db2: a date-time keeps its time of day
        MakeTypeTable({{"integer", "integer"}, {"largeint", "bigint"}, {"bytes", "graphic(127)"},
                   {"boolean", "smallint"}, {"string", "varchar(255)"}, {"datetime", "timestamp"}, {"date", "date"},
                   {"time", "time"}, {"float", "double"}, {"blob", "blob"}, {"widestring", "vargraphic(255)"},
                   {"memo", "blob"}, {"unknown", "varchar(255)"}, {"timestamp", "timestamp"}}),
        // postgres
        MakeTypeTable({{"integer", "integer"}, {"largeint", "bigint"}, {"bytes", "bit(127)"}, {"boolean", "boolean"},
                   {"string", "varchar(255)"}, {"datetime", "timestamp"}, {"date", "date"}, {"time", "time"},
                   {"float", "numeric"}, {"blob", "bytea"}, {"widestring", "varchar(255)"}, {"memo", "text"},
                   {"unknown", "varchar(255)"}, {"timestamp", "timestamp"}}),
        // sqlite
        MakeTypeTable({{"integer", "integer"}, {"largeint", "bigint"}, {"bytes", "string"}, {"boolean", "boolean"},
                   {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
                   {"float", "double"}, {"blob", "blob"}, {"widestring", "vargraphic(255)"}, {"memo", "text"},
                   {"unknown", "varchar(255)"}, {"timestamp", "timestamp"}}),
        // dbf
        MakeTypeTable({{"integer", "integer"}, {"largeint", "numeric"}, {"bytes", "varchar(254)"},
                   {"boolean", "logical"}, {"string", "varchar(254)"}, {"datetime", "datetime"}, {"date", "date"},
                   {"time", "datetime"}, {"float", "float"}, {"blob", "blob"}, {"widestring", "varchar(254)"},
                   {"memo", "memo"}, {"unknown", "varchar(254)"}, {"timestamp", "datetime"}}),
    };
    return tables;
}

}  // namespace

const NameValueList* TGenericFieldTypeMap::Table(const std::string& key) {
    const int index = DatabaseKeyIndex(key);
    return index < 0 ? nullptr : &Tables()[static_cast<std::size_t>(index)];
}

void TGenericFieldTypeMap::SetDBType(const std::string& dbTypeName) {
    dbType_ = dbTypeName;
    if (const NameValueList* table = Table(DatabaseKeyOf(dbTypeName))) table_ = table;
}

std::string TGenericFieldTypeMap::ConvertFieldType(const std::string& fieldTypeName) const {
    if (!table_) return {};
    const std::string name = ReplaceAll(LowerCase(fieldTypeName), "ft", "");
    const std::string& configured = CurrentAppSettings().defaultFieldType;
    if (name == "string" && !configured.empty()) return configured;
    return table_->Has(name) ? table_->Value(name) : table_->Value("unknown");
}

}  // namespace tabvane
