/*
 * Translates column type text from one database type to another through standard type names.
 * SetSourceDB and SetDestDB look up each database's rows by its key: a to-standard table for the
 * source, and a from-standard table and size limits for the destination. Until both tables are
 * found, StandardType and ConvertType return "". ConvertType splits a type into a base name and
 * suffix, maps it to a standard type, widens or clamps it to the destination's limits, and maps it
 * to the destination type. It then fixes lengths per database and, for SQL Server 8 or older,
 * replaces (MAX) types.
 */
#include "schema/DBFieldTypeMap.h"

#include "access/Connection.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/DatabaseTypeRows.h"
#include "schema/SchemaText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tabvane {
namespace {

// The precision and scale that keep every value of a fixed-point money
// type; "" for other types.
std::string MoneyPrecision(const std::string& sourceKey, const std::string& base) {
    // SQL Server money keeps 15 integer digits and 4 decimals (19,4), and smallmoney keeps 6 and 4
    // (10,4).
    if (sourceKey == "mssql" && base == "money") return "(19,4)";
    if (sourceKey == "mssql" && base == "smallmoney") return "(10,4)";
    if (sourceKey == "access" && base == "currency") return "(19,4)";
    return {};
}

// Destination types that take a precision and scale.
bool TakesPrecision(const std::string& type) { return type == "decimal" || type == "numeric" || type == "number"; }

// The standard types that are large objects.
bool IsLargeObjectStandard(const std::string& standard) {
    return standard == "blob" || standard == "clob" || standard == "nclob" || standard == "xml";
}

// The type with its length, precision or scale: in place of "()" when the
// type has one ("varchar() for bit data"), else after it.
std::string WithSuffix(const std::string& type, const std::string& suffix) {
    // "varchar() for bit data" with "(20)" gives "varchar(20) for bit data". "integer" with ""
    // stays "integer".
    const std::size_t at = type.find("()");
    if (at == std::string::npos) return type + suffix;
    return type.substr(0, at) + suffix + type.substr(at + 2);
}

// SQL Server before version 9 knows no "(MAX)" types.
std::string ReplaceMaxTypesForOldSqlServer(const std::string& type) {
    // SameText compares the whole type without regard to case, so "varchar(max)" also becomes
    // "TEXT".
    if (SameText(type, "VARCHAR(MAX)")) return "TEXT";
    if (SameText(type, "NVARCHAR(MAX)")) return "NTEXT";
    if (SameText(type, "VARBINARY(MAX)")) return "IMAGE";
    return type;
}

}  // namespace

// Null when the key has no rows, and callers test for that.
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
    const DatabaseTypeRows* rows = DatabaseTypeRowsOf(destKey_);
    destLimits_ = rows ? &rows->limits : nullptr;
}

std::string TDBFieldTypeMap::GetBaseTypeName(const std::string& type) {
    const std::string base = LowerCase(Trim(type));
    // "Decimal(10,2)" gives "decimal". A text with "(max)" keeps the whole lowered text as its
    // base, so "nvarchar(max)" is looked up as such.
    if (ContainsExact(base, "(") && !ContainsExact(base, "(max)")) return base.substr(0, base.find('('));
    return base;
}

std::string TDBFieldTypeMap::StandardTypeOf(const std::string& type, const std::string& base,
                                            std::string& suffix) const {
    // A base missing from the source table maps to "other". The special cases below may clear or
    // read the suffix passed by reference.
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
    // "varchar(300)" becomes clob with no suffix. "varchar(50)" maps to "other" and keeps "(50)".
    // A missing length reads as 0.
    if (sourceKey_ == "sqlite" && ContainsExact(type, "varchar")) {
        const long long length = IntegerOf(TextBetween(suffix, "(", ")")).value_or(0);
        if (length >= 256) {
            suffix.clear();
            return "clob";
        }
        return "other";
    }
    // A number with scale 0, or with no precision "(,)", holds integers. For example,
    // "number(10,0)" becomes bigint, while "number(10,2)" goes on to the table lookup.
    if (sourceKey_ == "oracle" && base == "number" && (ContainsExact(suffix, ",0") || suffix == "(,)")) {
        suffix.clear();
        return "bigint";
    }
    // The fraction digits of an Oracle timestamp are not carried over.
    if (sourceKey_ == "oracle" && base == "timestamp") suffix.clear();
    return sourceTable_->Value(base);
}

std::string TDBFieldTypeMap::StandardType(const std::string& type) const {
    if (!sourceTable_) return {};
    const std::string base = GetBaseTypeName(type);
    const auto at = base.empty() ? std::string::npos : type.find(base);
    // The suffix is what follows the base in the text, e.g. "(10,2)" of "decimal(10,2)". An empty
    // base gives no suffix.
    std::string suffix = at == std::string::npos ? std::string() : type.substr(at + base.size());
    return StandardTypeOf(type, base, suffix);
}

void TDBFieldTypeMap::FitToLimits(std::string& standard, std::string& suffix) const {
    if (!destLimits_) return;
    const TypeLimits& limits = *destLimits_;
    const std::optional<long long> length = IntegerOf(TextBetween(suffix, "(", ")"));
    // A limit of 0 or less means no limit, and a suffix without a readable length never exceeds.
    const auto exceeds = [&](long long limit) { return limit > 0 && length && *length > limit; };
    // Fixed types are widened first so the varying checks below can then turn them into large
    // objects. With a fixed limit of 2000 and an in-row limit of 4000, char(5000) becomes varchar
    // and then clob, with the suffix cleared.
    if (standard == "char" && exceeds(limits.fixedTextLength)) standard = "varchar";
    if (standard == "nchar" && exceeds(limits.fixedWideTextLength)) standard = "nvarchar";
    if (standard == "raw" && exceeds(limits.fixedTextLength)) standard = "varraw";
    const auto becomeLargeObject = [&](const char* largeObject) {
        standard = largeObject;
        suffix.clear();
    };
    if (standard == "varchar" && exceeds(limits.inRowTextLength)) becomeLargeObject("clob");
    if (standard == "varraw" && exceeds(limits.inRowTextLength)) becomeLargeObject("blob");
    if (standard == "nvarchar" && exceeds(limits.varyingWideTextLength)) becomeLargeObject("nclob");
    if ((standard == "decimal" || standard == "numeric") && limits.decimalPrecision > 0) {
        const std::optional<long long> precision = IntegerOf(TextBetween(suffix, "(", ","));
        if (precision && *precision > limits.decimalPrecision) {
            // A double would round every value past its 15th digit without a
            // word. The widest decimal keeps each digit of the scale, so a value
            // too large for it is refused by the server and rejected instead.
            const long long scale = IntegerOf(TextBetween(suffix, ",", ")")).value_or(0);
            // With a limit of 38, decimal(40,10) gives (38,10) and decimal(50,45) gives (38,38).
            suffix = "(" + std::to_string(limits.decimalPrecision) + "," +
                     std::to_string(std::min<long long>(scale, limits.decimalPrecision)) + ")";
        }
    }
    if ((standard == "datetime" || standard == "timestamp") && exceeds(limits.timestampPrecision)) {
        // With a limit of 6, timestamp(9) becomes (6).
        suffix = "(" + std::to_string(limits.timestampPrecision) + ")";
    }
}

std::string TDBFieldTypeMap::DestTypeOf(const std::string& standard) const {
    if (destTable_->Has(standard)) return destTable_->Value(standard);
    // A destination without varying binary strings takes its large object,
    // one without small integers its integer.
    if (standard == "varraw" && destTable_->Has("blob")) return destTable_->Value("blob");
    if (standard == "smallint" && destTable_->Has("int")) return destTable_->Value("int");
    return destTable_->Value("other");
}

std::string TDBFieldTypeMap::WithLargeObjectLength(const std::string& standard, const std::string& dest) const {
    // Skipped when the destination sets no length or the type already carries one.
    if (!destLimits_ || destLimits_->largeObjectLength <= 0 || ContainsExact(dest, "(")) return dest;
    if (!IsLargeObjectStandard(standard)) return dest;
    // Double-byte large objects count characters of two bytes.
    const std::int64_t length =
        standard == "nclob" ? destLimits_->largeObjectLength / 2 : destLimits_->largeObjectLength;
    return dest + "(" + std::to_string(length) + ")";
}

std::string TDBFieldTypeMap::ConvertType(const std::string& type) const {
    if (!sourceTable_ || !destTable_) return {};
    const std::string base = GetBaseTypeName(type);
    // The length or precision as written after the base type; none when
    // the base type is not written that way ("nvarchar(MAX)").
    const auto at = base.empty() ? std::string::npos : type.find(base);
    std::string suffix = at == std::string::npos ? std::string() : type.substr(at + base.size());

    const std::string standard = StandardTypeOf(type, base, suffix);
    // A bare decimal would drop the cents of every amount.
    if (standard == "money") suffix = MoneyPrecision(sourceKey_, base);
    std::string dest = ConvertStandardType(standard, suffix);
    GetGlobalLogger().Debug("TDBFieldTypeMap.ConvertType: " + sourceDBName_ + " " + type + " => " + destDBName_ +
                            " " + dest);

    if (destKey_ == "mssql") {
        const int version = GetSqlServerMajorVersion();
        // Without a destination connection the version reads as 12, so no replacement happens.
        if (version <= 8) {
            dest = ReplaceMaxTypesForOldSqlServer(dest);
            GetGlobalLogger().Debug("For SQL Server version : " + std::to_string(version) + " => " + dest);
        }
    }
    return dest;
}

std::string TDBFieldTypeMap::ConvertStandardType(std::string standard, std::string suffix) const {
    if (!destTable_) return {};
    // "(,)" means no precision was given.
    if (suffix == "(,)") suffix.clear();
    // A length of 0 is none; a timestamp's 0 fraction digits are a figure.
    if (suffix == "(0)" && standard != "timestamp" && standard != "datetime") suffix = "(255)";
    FitToLimits(standard, suffix);
    const std::string dest = DestTypeOf(standard);
    // The money precision is dropped when the destination type does not take one.
    if (standard == "money" && !TakesPrecision(dest)) suffix.clear();
    // Order: suffix inserted, trimmed, per-database length fix, then any large-object length
    // appended.
    return WithLargeObjectLength(standard, AdjustTypeLength(Trim(WithSuffix(dest, suffix))));
}

std::string TDBFieldTypeMap::AdjustTypeLength(const std::string& type) const {
    static const std::array<const char*, 6> kBareCharacterTypes = {"varchar", "varchar2", "nvarchar",
                                                                   "nvarchar2", "char", "nchar"};
    for (const char* bare : kBareCharacterTypes) {
        if (type == bare) return type + "(255)";
    }
    const bool varcharWithLength = IsVarcharWithLength(type);
    const std::string lengthText = TextBetween(type, "(", ")");
    // A length is read only for types that IsVarcharWithLength accepts. If the text between the
    // parentheses there is neither an integer nor MAX, the length becomes 255.
    const std::optional<long long> read = varcharWithLength ? IntegerOf(lengthText) : std::nullopt;
    if (varcharWithLength && !read && !SameText(lengthText, "MAX")) return TextBefore(type, "(") + "(255)";
    // -1 keeps every threshold below false for types without a read length.
    const long long length = read.value_or(-1);  // -1: none

    std::string result = type;
    if (destKey_ == "access") {
        if (ContainsExact(result, "numeric")) result = "numeric";
        // In Access, 256 characters or more become longchar, and a numeric of any precision
        // becomes bare numeric.
        if (length >= 256) result = "longchar";
    } else if (destKey_ == "mssql") {
        // "nvarchar(5000)" gives "nvarchar(MAX)".
        if (length > 4000) result = GetBaseTypeName(type) + "(MAX)";
    } else if (destKey_ == "mysql") {
        if (length > 21845) result = "text";
    } else if (destKey_ == "oracle") {
        // "varchar2(3000)" gives clob, and "nvarchar2(3000)" gives nclob.
        if (length > 2000) result = ContainsExact(type, "nvarchar2") ? "nclob" : "clob";
    } else if (destKey_ == "postgres") {
        if (ContainsExact(result, "bytea")) result = "bytea";
    }
    return result;
}

NameValueList TDBFieldTypeMap::ConvertTypes(const NameValueList& types) const {
    NameValueList result;
    // Types are compared by database type name, not by key. Only when the names match is the text
    // copied with small fixes instead of converted.
    const bool sameDatabase = sourceDBName_ == destDBName_;
    // The server version is read once for the whole list, not once per type.
    const bool oldSqlServer = sameDatabase && destKey_ == "mssql" && GetSqlServerMajorVersion() <= 8;
    for (std::size_t i = 0; i < types.Count(); ++i) {
        const std::string& type = types.ValueAt(i);
        if (!sameDatabase) {
            result.Add(types.Name(i), ConvertType(type));
            continue;
        }
        std::string copy = type;
        // This is a case-sensitive substring replacement across the whole type text.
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
    // Without a destination connection the version reads as 12, so it is not treated as an old
    // server.
    if (!destConnection_) return 12;
    const std::string version = destConnection_->ServerVersion();
    // The banner names the product before the number; a bare version
    // text ("15.00.2000") is the number itself.
    const std::string number =
        ContainsExact(version, "Microsoft SQL Server") ? TextAfter(version, "Microsoft SQL Server") : version;
    const std::string trimmed = Trim(number);
    // The major number is the text before the first '.'. "15.00.2000" gives 15, and "8.00.194"
    // gives 8, which triggers the (MAX) replacements.
    const std::string major = trimmed.substr(0, trimmed.find('.'));
    return static_cast<int>(IntegerOrError(major));
}

}  // namespace tabvane
