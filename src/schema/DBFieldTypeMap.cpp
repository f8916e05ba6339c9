#include "schema/DBFieldTypeMap.h"

#include "access/Connection.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/DatabaseTypeRows.h"
#include "schema/SchemaText.h"

#include <array>
#include <optional>

namespace tabvane {
namespace {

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
    const DatabaseTypeRows* rows = DatabaseTypeRowsOf(key);
    return rows ? &rows->toStandard : nullptr;
}

const NameValueList* TDBFieldTypeMap::FromStandardTable(const std::string& key) {
    const DatabaseTypeRows* rows = DatabaseTypeRowsOf(key);
    return rows ? &rows->fromStandard : nullptr;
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
