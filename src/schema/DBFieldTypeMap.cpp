#include "schema/DBFieldTypeMap.h"

#include "access/Connection.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/SchemaText.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tabvane {
namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// Database type → standard type, one table per database key in key order.
const std::array<NameValueList, kDatabaseKeyCount>& ToStandardTables() {
    static const Pairs kSqliteAndDbf = {
        {"integer", "bigint"}, {"int", "bigint"},     {"tinyint", "int"},   {"numeric", "numeric"},
        {"real", "real"},      {"float ", "float"},   {"decimal ", "decimal"}, {"nvarchar", "nvarchar"},
        {"nchar", "nchar"},    {"varchar", "varchar"}, {"char", "char"},    {"date", "date"},
        {"datetime", "datetime"}, {"text", "clob"},   {"ntext", "nclob"},   {"clob", "clob"},
        {"blob", "blob"},      {"boolean", "bit"},    {"bit", "bit"}};
    static const std::array<NameValueList, kDatabaseKeyCount> tables = {
        // access
        MakeTypeTable({{"varchar", "nvarchar"}, {"longchar", "nclob"}, {"byte", "int"}, {"integer", "bigint"},
                   {"counter", "bigint"}, {"real", "real"}, {"double", "double"}, {"numeric", "numeric"},
                   {"currency", "money"}, {"guid", "varchar"}, {"datetime", "datetime"}, {"date", "date"},
                   {"time", "time"}, {"timestamp", "timestamp"}, {"bit", "bit"}, {"longbinary", "blob"},
                   {"binary", "raw"}}),
        // mssql: float is float(53), 8 bytes, so it is a double
        MakeTypeTable({{"bigint", "bigint"}, {"binary", "raw"}, {"bit", "bit"}, {"char", "char"}, {"date", "date"},
                   {"datetime", "datetime"}, {"decimal", "decimal"}, {"float", "double"}, {"image", "blob"},
                   {"int", "int"}, {"money", "money"}, {"nchar", "nchar"}, {"ntext", "nclob"},
                   {"numeric", "numeric"}, {"nvarchar", "nvarchar"}, {"nvarchar(MAX)", "nclob"}, {"real", "real"},
                   {"smalldatetime", "datetime"}, {"smallint", "int"}, {"smallmoney", "money"},
                   {"sql_variant", "other"}, {"text", "clob"}, {"timestamp", "varchar"}, {"tinyint", "int"},
                   {"uniqueidentifier", "varchar"}, {"varbinary", "blob"}, {"varbinary(MAX)", "blob"},
                   {"varchar", "varchar"}, {"varchar(MAX)", "clob"}, {"xml", "xml"}}),
        // oracle
        MakeTypeTable({{"binary_double", "double"}, {"binary_float", "float"}, {"long", "blob"}, {"long raw", "clob"},
                   {"blob", "blob"}, {"clob", "clob"}, {"nclob", "nclob"}, {"char", "char"}, {"nchar", "nchar"},
                   {"varchar2", "varchar"}, {"nvarchar2", "nvarchar"}, {"date", "datetime"},
                   {"timestamp", "timestamp"}, {"number", "decimal"}, {"raw", "raw"}}),
        // mysql
        MakeTypeTable({{"bigint", "bigint"}, {"binary", "raw"}, {"bit", "bit"}, {"blob", "blob"}, {"bool", "bit"},
                   {"boolean", "bit"}, {"char", "nchar"}, {"date", "date"}, {"datetime", "datetime"},
                   {"decimal", "decimal"}, {"double", "double"}, {"enum", "nvarchar"}, {"float", "float"},
                   {"int", "int"}, {"longblob", "blob"}, {"longtext", "nclob"}, {"mediumblob", "blob"},
                   {"mediumint", "int"}, {"mediumtext", "nclob"}, {"numeric", "numeric"}, {"real", "real"},
                   {"set", "int"}, {"smallint", "int"}, {"text", "nclob"}, {"time", "time"},
                   {"timestamp", "timestamp"}, {"tinyblob", "blob"}, {"tinyint", "int"}, {"tinytext", "nclob"},
                   {"varbinary", "raw"}, {"varchar", "nvarchar"}, {"year", "int"}}),
        // db2
        MakeTypeTable({{"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"decimal", "decimal"},
                   {"real", "real"}, {"double", "double"}, {"character", "char"}, {"varchar", "varchar"},
                   {"graphic", "nvarchar"}, {"vargraphic", "nvarchar"}, {"date", "date"}, {"time", "time"},
                   {"timestamp", "timestamp"}, {"blob", "blob"}, {"clob", "clob"}, {"dbclob", "nclob"},
                   {"long varchar", "nclob"}, {"long vargraphic", "nclob"}}),
        // postgres
        MakeTypeTable({{"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"serial", "int"},
                   {"bigserial", "bigint"}, {"decimal", "decimal"}, {"numeric", "numeric"}, {"real", "real"},
                   {"double", "double"}, {"char", "nchar"}, {"varchar", "nvarchar"},
                   {"character varying", "nvarchar"}, {"interval", "varchar"}, {"date", "date"}, {"time", "time"},
                   {"timestamp", "timestamp"}, {"timestamp without time zone", "timestamp"},
                   {"timestamp with time zone", "timestamp"}, {"boolean", "bit"}, {"bit", "raw"},
                   {"bit varying", "raw"}, {"xml", "xml"}, {"text", "clob"}, {"bytea", "blob"}, {"cidr", "varchar"},
                   {"inet", "varchar"}, {"macaddr", "varchar"}}),
        // sqlite and dbf
        MakeTypeTable(kSqliteAndDbf),
        MakeTypeTable(kSqliteAndDbf),
    };
    return tables;
}

// Standard type → database type, one table per database key in key order.
const std::array<NameValueList, kDatabaseKeyCount>& FromStandardTables() {
    static const std::array<NameValueList, kDatabaseKeyCount> tables = {
        // access
        MakeTypeTable({{"char", "varchar"}, {"nchar", "varchar"}, {"varchar", "varchar"}, {"nvarchar", "varchar"},
                   {"blob", "longbinary"}, {"clob", "longchar"}, {"nclob", "longchar"}, {"raw", "binary"},
                   {"bigint", "integer"}, {"int", "integer"}, {"bit", "bit"}, {"xml", "longchar"}, {"date", "date"},
                   {"time", "time"}, {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"real", "real"},
                   {"double", "double"}, {"decimal", "numeric"}, {"float", "numeric"}, {"numeric", "numeric"},
                   {"money", "currency"}, {"other", "varchar"}}),
        // mssql
        MakeTypeTable({{"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
                   {"blob", "varbinary(MAX)"}, {"clob", "varchar(MAX)"}, {"nclob", "nvarchar(MAX)"},
                   {"raw", "binary"}, {"bigint", "bigint"}, {"int", "int"}, {"bit", "bit"}, {"xml", "xml"},
                   {"date", "datetime"}, {"time", "datetime"}, {"datetime", "datetime"}, {"timestamp", "datetime"},
                   {"real", "real"}, {"double", "real"}, {"decimal", "decimal"}, {"float", "float"},
                   {"numeric", "numeric"}, {"money", "money"}, {"other", "varchar"}}),
        // oracle
        MakeTypeTable({{"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar2"}, {"nvarchar", "nvarchar2"},
                   {"bigint", "number"}, {"int", "number"}, {"bit", "number(1)"}, {"xml", "nclob"},
                   {"date", "date"}, {"time", "date"}, {"datetime", "date"}, {"timestamp", "timestamp"},
                   {"real", "number"}, {"double", "number"}, {"decimal", "number"}, {"float", "number"},
                   {"numeric", "number"}, {"money", "number"}, {"other", "varchar2"}}),
        // mysql
        MakeTypeTable({{"char", "char"}, {"nchar", "char"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
                   {"blob", "longblob"}, {"clob", "longtext"}, {"nclob", "longtext"}, {"raw", "binary"},
                   {"bigint", "bigint"}, {"int", "int"}, {"bit", "boolean"}, {"xml", "longtext"}, {"date", "date"},
                   {"time", "time"}, {"datetime", "datetime"}, {"money", "decimal"}, {"other", "varchar"}}),
        // db2
        MakeTypeTable({{"char", "character"}, {"nchar", "character"}, {"varchar", "varchar"},
                   {"nvarchar", "vargraphic"}, {"blob", "blob"}, {"clob", "clob"}, {"nclob", "dbclob"},
                   {"raw", "blob"}, {"bigint", "bigint"}, {"int", "integer"}, {"bit", "smallint"}, {"xml", "clob"},
                   {"date", "date"}, {"time", "time"}, {"datetime", "timestamp"}, {"timestamp", "timestamp"},
                   {"real", "real"}, {"double", "double"}, {"decimal", "decimal"}, {"float", "real"},
                   {"numeric", "decimal"}, {"money", "decimal"}, {"other", "varchar"}}),
        // postgres
        MakeTypeTable({{"char", "char"}, {"nchar", "char"}, {"varchar", "varchar"}, {"nvarchar", "varchar"},
                   {"blob", "bytea"}, {"clob", "text"}, {"nclob", "text"}, {"raw", "bytea"}, {"bigint", "bigint"},
                   {"int", "bigint"}, {"bit", "boolean"}, {"xml", "xml"}, {"date", "date"}, {"time", "time"},
                   {"datetime", "timestamp"}, {"timestamp", "timestamp"}, {"real", "real"}, {"double", "decimal"},
                   {"decimal", "decimal"}, {"float", "real"}, {"numeric", "numeric"}, {"money", "decimal"},
                   {"other", "varchar"}}),
        // sqlite
        MakeTypeTable({{"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
                   {"blob", "blob"}, {"clob", "clob"}, {"nclob", "ntext"}, {"raw", "bit varying"},
                   {"bigint", "integer"}, {"int", "integer"}, {"bit", "boolean"}, {"xml", "xml"}, {"date", "date"},
                   {"time", "datetime"}, {"datetime", "datetime"}, {"timestamp", "datetime"}, {"real", "real"},
                   {"double", "real"}, {"decimal", "numeric"}, {"float", "real"}, {"numeric", "numeric"},
                   {"money", "numeric"}, {"other", "varchar"}}),
        // dbf
        MakeTypeTable({{"char", "char"}, {"nchar", "char"}, {"varchar", "varchar"}, {"nvarchar", "varchar"},
                   {"blob", "blob"}, {"clob", "memo"}, {"nclob", "memo"}, {"raw", "blob"}, {"bigint", "integer"},
                   {"int", "integer"}, {"bit", "logical"}, {"xml", "memo"}, {"date", "date"}, {"time", "datetime"},
                   {"datetime", "datetime"}, {"timestamp", "datetime"}, {"real", "double"}, {"double", "double"},
                   {"decimal", "numeric"}, {"float", "float"}, {"numeric", "numeric"}, {"money", "currency"},
                   {"other", "varchar"}}),
    };
    return tables;
}

const NameValueList* TableOf(const std::array<NameValueList, kDatabaseKeyCount>& tables, const std::string& key) {
    const int index = DatabaseKeyIndex(key);
    return index < 0 ? nullptr : &tables[static_cast<std::size_t>(index)];
}

// The precision and scale that keep every value of a fixed-point money
// type; "" for other types.
std::string MoneyPrecision(const std::string& sourceKey, const std::string& base) {
    if (sourceKey == "mssql" && base == "money") return "(19,4)";
    if (sourceKey == "mssql" && base == "smallmoney") return "(10,4)";
    if (sourceKey == "access" && base == "currency") return "(19,4)";
    return {};
}

// Destination types that take a precision and scale.
bool TakesPrecision(const std::string& type) { return type == "decimal" || type == "numeric" || type == "number"; }

// SQL Server before version 9 knows no "(MAX)" types.
std::string ReplaceMaxTypesForOldSqlServer(const std::string& type) {
    if (SameText(type, "VARCHAR(MAX)")) return "TEXT";
    if (SameText(type, "NVARCHAR(MAX)")) return "NTEXT";
    if (SameText(type, "VARBINARY(MAX)")) return "IMAGE";
    return type;
}

}  // namespace

const NameValueList* TDBFieldTypeMap::ToStandardTable(const std::string& key) {
    return TableOf(ToStandardTables(), key);
}

const NameValueList* TDBFieldTypeMap::FromStandardTable(const std::string& key) {
    return TableOf(FromStandardTables(), key);
}

void TDBFieldTypeMap::SetSourceDB(const std::string& dbTypeName) {
    sourceDBName_ = dbTypeName;
    sourceKey_ = DatabaseKeyOf(dbTypeName);
    sourceTable_ = ToStandardTable(sourceKey_);
}

void TDBFieldTypeMap::SetDestDB(const std::string& dbTypeName) {
    destDBName_ = dbTypeName;
    destKey_ = DatabaseKeyOf(dbTypeName);
    destTable_ = FromStandardTable(destKey_);
}

std::string TDBFieldTypeMap::GetBaseTypeName(const std::string& type) {
    const std::string base = LowerCase(Trim(type));
    if (ContainsExact(base, "(") && !ContainsExact(base, "(max)")) return base.substr(0, base.find('('));
    return base;
}

std::string TDBFieldTypeMap::StandardTypeOf(const std::string& type, const std::string& base,
                                            std::string& suffix) const {
    if (!sourceTable_->Has(base)) return "other";
    if (sourceKey_ == "postgres" && type == "numeric(,)") {
        suffix.clear();
        return "numeric";
    }
    if (sourceKey_ == "mssql" && type == "decimal(18,0)") {
        // Eighteen digits always fit a 64-bit integer.
        suffix.clear();
        return "bigint";
    }
    if (sourceKey_ == "sqlite" && ContainsExact(type, "varchar")) {
        const long long length = IntegerOf(TextBetween(suffix, "(", ")")).value_or(0);
        if (length >= 256) {
            suffix.clear();
            return "clob";
        }
        return "other";
    }
    if (sourceKey_ == "oracle" && base == "number" && (ContainsExact(suffix, ",0") || suffix == "(,)")) {
        suffix.clear();
        return "bigint";
    }
    if (sourceKey_ == "oracle" && base == "timestamp") suffix.clear();
    return sourceTable_->Value(base);
}

std::string TDBFieldTypeMap::ConvertType(const std::string& type) const {
    if (!sourceTable_ || !destTable_) return {};
    const std::string base = GetBaseTypeName(type);
    // The length or precision as written after the base type; none when
    // the base type is not written that way ("nvarchar(MAX)").
    const auto at = base.empty() ? std::string::npos : type.find(base);
    std::string suffix = at == std::string::npos ? std::string() : type.substr(at + base.size());

    const std::string standard = StandardTypeOf(type, base, suffix);
    std::string dest = destTable_->Has(standard) ? destTable_->Value(standard) : destTable_->Value("other");

    if (suffix == "(,)") suffix.clear();
    if (suffix == "(0)") suffix = "(255)";
    if (standard == "money") {
        // A bare decimal would drop the cents of every amount.
        const std::string precision = MoneyPrecision(sourceKey_, base);
        suffix = TakesPrecision(dest) ? precision : std::string();
    }
    dest = AdjustTypeLength(Trim(dest + suffix));
    GetGlobalLogger().Debug("TDBFieldTypeMap.ConvertType: " + sourceDBName_ + " " + type + " => " + destDBName_ +
                            " " + dest);

    if (destKey_ == "mssql") {
        const int version = GetSqlServerMajorVersion();
        if (version <= 8) {
            dest = ReplaceMaxTypesForOldSqlServer(dest);
            GetGlobalLogger().Debug("For SQL Server version : " + std::to_string(version) + " => " + dest);
        }
    }
    return dest;
}

std::string TDBFieldTypeMap::AdjustTypeLength(const std::string& type) const {
    static const std::array<const char*, 6> kBareCharacterTypes = {"varchar", "varchar2", "nvarchar",
                                                                   "nvarchar2", "char", "nchar"};
    for (const char* bare : kBareCharacterTypes) {
        if (type == bare) return type + "(255)";
    }
    const bool varcharWithLength = IsVarcharWithLength(type);
    const std::string lengthText = TextBetween(type, "(", ")");
    const std::optional<long long> length = varcharWithLength ? IntegerOf(lengthText) : std::nullopt;
    if (varcharWithLength && !length && !SameText(lengthText, "MAX")) return TextBefore(type, "(") + "(255)";

    std::string result = type;
    if (destKey_ == "access") {
        if (ContainsExact(result, "numeric")) result = "numeric";
        if (length && *length >= 256) result = "longchar";
    } else if (destKey_ == "db2") {
        if (length && *length > 4000) result = "clob";
    } else if (destKey_ == "mssql") {
        if (length && *length > 4000) result = GetBaseTypeName(type) + "(MAX)";
    } else if (destKey_ == "mysql") {
        if (length && *length > 21845) result = "text";
    } else if (destKey_ == "oracle") {
        if (length && *length > 2000) result = ContainsExact(type, "nvarchar2") ? "nclob" : "clob";
    } else if (destKey_ == "postgres") {
        if (ContainsExact(result, "bytea")) result = "bytea";
    }
    return result;
}

NameValueList TDBFieldTypeMap::ConvertTypes(const NameValueList& types) const {
    NameValueList result;
    const bool sameDatabase = sourceDBName_ == destDBName_;
    const bool oldSqlServer = sameDatabase && destKey_ == "mssql" && GetSqlServerMajorVersion() <= 8;
    for (std::size_t i = 0; i < types.Count(); ++i) {
        const std::string& type = types.ValueAt(i);
        if (!sameDatabase) {
            result.Add(types.Name(i), ConvertType(type));
            continue;
        }
        std::string copy = type;
        if (destKey_ == "mysql") copy = ReplaceAll(copy, "enum", "varchar");
        if (oldSqlServer) copy = ReplaceMaxTypesForOldSqlServer(copy);
        if (destKey_ == "oracle" && copy == "number(,)") copy = "number";
        if (destKey_ == "postgres") {
            if (copy == "numeric(,)") copy = "numeric";
            if (copy == "character varying()") copy = "character varying(255)";
            if (copy == "character") copy = "character(255)";
        }
        result.Add(types.Name(i), copy);
    }
    return result;
}

int TDBFieldTypeMap::GetSqlServerMajorVersion() const {
    if (!destConnection_) return 12;
    const std::string version = destConnection_->ServerVersion();
    // The banner names the product before the number; a bare version
    // text ("15.00.2000") is the number itself.
    const std::string number =
        ContainsExact(version, "Microsoft SQL Server") ? TextAfter(version, "Microsoft SQL Server") : version;
    const std::string trimmed = Trim(number);
    const std::string major = trimmed.substr(0, trimmed.find('.'));
    return static_cast<int>(IntegerOrError(major));
}

}  // namespace tabvane
