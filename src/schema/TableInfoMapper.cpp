#include "schema/TableInfoMapper.h"

#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "schema/ColumnDefault.h"
#include "schema/DatabaseKey.h"
#include "schema/SchemaText.h"
#include "values/NumberText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace tabvane {
namespace {

// The position just after the quoted text that starts at start (a "'"),
// a doubled quote counting as part of it; npos when it never ends.
std::size_t SkipQuoted(std::string_view text, std::size_t start) {
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] != '\'') continue;
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}

// True when the text is one pair of parentheses around the rest: its first
// "(" closes at its last character (quoted text skipped).
bool IsParenthesised(std::string_view text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {
            i = SkipQuoted(text, i);
            if (i == std::string_view::npos) return false;
            --i;
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return i == text.size() - 1;
        }
    }
    return false;
}

// The text of a default that is a single string literal: wrapped in any
// number of parentheses, optionally written N'...', optionally followed by
// a "::" cast (('abc'), (N'abc'), 'abc'::character varying). None for any
// other expression. Taking the literal whole keeps parentheses, "::" and
// "N" inside the text, which the generic steps would cut at.
std::optional<std::string> StringLiteralOf(const std::string& value) {
    std::string text = Trim(value);
    while (IsParenthesised(text)) text = Trim(std::string_view(text).substr(1, text.size() - 2));
    if (text.size() > 1 && (text[0] == 'N' || text[0] == 'n') && text[1] == '\'') text.erase(0, 1);
    if (text.empty() || text[0] != '\'') return std::nullopt;
    const std::size_t end = SkipQuoted(text, 0);
    if (end == std::string::npos) return std::nullopt;
    const std::string rest = Trim(std::string_view(text).substr(end));
    if (!rest.empty() && !StartsWith(rest, "::")) return std::nullopt;
    return ReplaceAll(std::string_view(text).substr(1, end - 2), "''", "'");
}

// Sets a name=value entry, or removes it when the value is empty.
void SetOrRemove(NameValueList& list, const std::string& name, const std::string& value) {
    if (value.empty()) {
        list.Remove(name);
    } else {
        list.Set(name, value);
    }
}

bool IsEnclosedIn(const std::string& text, char quote) {
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

// The text without the parentheses that enclose all of it: ((0)) gives 0.
std::string Unparenthesised(const std::string& value) {
    std::string text = Trim(value);
    while (IsParenthesised(text)) text = Trim(std::string_view(text).substr(1, text.size() - 2));
    return text;
}

// What a standard type holds, for its default.
enum class DefaultKind { Number, Text, Date, Time, DateTime, Binary };

DefaultKind DefaultKindOf(const std::string& standard) {
    static constexpr std::array<std::string_view, 9> kNumbers = {"bigint", "int",   "bit",     "real", "double",
                                                                "decimal", "float", "numeric", "money"};
    if (std::find(kNumbers.begin(), kNumbers.end(), standard) != kNumbers.end()) return DefaultKind::Number;
    if (standard == "date") return DefaultKind::Date;
    if (standard == "time") return DefaultKind::Time;
    if (standard == "datetime" || standard == "timestamp") return DefaultKind::DateTime;
    if (standard == "raw" || standard == "varraw" || standard == "blob") return DefaultKind::Binary;
    return DefaultKind::Text;
}

// The default a destination column of the kind takes for a source default:
// the register of the clock it reads, a number, an ISO date; "" when the
// destination has no equal of it.
std::string PortableDefault(const std::string& value, DefaultKind kind) {
    const ClockValue clock = ClockOf(value);
    if (clock != ClockValue::None) {
        // A date or time column keeps its part of a date-and-time clock, as
        // the source stores it; a date-and-time column takes no date clock
        // (the time of day would differ).
        if (kind == DefaultKind::DateTime && clock == ClockValue::Timestamp) return ClockRegister(clock);
        if (kind == DefaultKind::Date && clock != ClockValue::Time) return ClockRegister(ClockValue::Date);
        if (kind == DefaultKind::Time && clock != ClockValue::Date) return ClockRegister(ClockValue::Time);
        return {};
    }
    if (IsFunctionCall(value)) return {};
    switch (kind) {
        case DefaultKind::Number: {
            const std::string lower = LowerCase(value);
            return IsPlainNumber(value) || lower == "true" || lower == "false" ? value : std::string();
        }
        case DefaultKind::Date: return IsoDateTimeText(value, true).value_or("");
        case DefaultKind::DateTime: return IsoDateTimeText(value, false).value_or("");
        case DefaultKind::Binary: return {};
        case DefaultKind::Time:
        case DefaultKind::Text: break;
    }
    return value;
}

// The bytes of an index key on one column of the type: the length of a
// character or binary string (twice it for double-byte strings) and two
// bytes for the length of a varying one; none for other types.
// Error "'<text>' is not a valid integer value" when the length is no
// number (nor MAX).
std::optional<long long> KeyLength(const std::string& type) {
    if (!ContainsExact(type, "(") || (!ContainsExact(type, "char") && !ContainsExact(type, "graphic"))) {
        return std::nullopt;
    }
    const std::string text = TextBetween(type, "(", ")");
    if (SameText(text, "MAX")) return std::nullopt;
    const long long length = IntegerOrError(text);
    const long long bytes = ContainsExact(type, "graphic") ? length * 2 : length;
    return ContainsExact(type, "var") ? bytes + 2 : bytes;
}

}  // namespace

TTableInfoMapper::TTableInfoMapper(TableInfoReader readSourceTable) : readSourceTable_(std::move(readSourceTable)) {}

std::unique_ptr<TTableInfo> TTableInfoMapper::Map(const std::string& sourceDBName, const std::string& sourceSchema,
                                                  const std::string& sourceTable, const std::string& destDBName,
                                                  const std::string& destSchema, const std::string& destTable) {
    GetGlobalLogger().Debug("TTableInfoMapper.Map: " + sourceDBName + " " + sourceSchema + "." + sourceTable +
                            " to " + destDBName + " " + destSchema + "." + destTable);
    std::unique_ptr<TTableInfo> info = readSourceTable_(sourceSchema, sourceTable);
    if (!info) throw Error("The definition of table " + sourceSchema + "." + sourceTable + " could not be read.");
    MapTableInfo(*info, sourceDBName, destDBName, destSchema, destTable);
    return info;
}

void TTableInfoMapper::MapTableInfo(TTableInfo& info, const std::string& sourceDBName, const std::string& destDBName,
                                    const std::string& destSchema, const std::string& destTable) {
    sourceKey_ = DatabaseKeyOf(sourceDBName);
    destKey_ = DatabaseKeyOf(destDBName);
    destDBName_ = destDBName;
    info.SchemaName = destSchema;
    info.TableName = destTable;

    ConvertDefaultValuesBySourceDBType(info);
    typeMap_.SetSourceDB(sourceDBName);
    typeMap_.SetDestDB(destDBName);
    standardTypes_.Clear();
    for (std::size_t i = 0; i < info.FieldTypes.Count(); ++i) {
        standardTypes_.Set(info.FieldTypes.Name(i), typeMap_.StandardType(info.FieldTypes.ValueAt(i)));
    }
    info.FieldTypes = typeMap_.ConvertTypes(info.FieldTypes);
    AdjustTypesForDest(info);
    ConvertDefaultValuesByDestDBType(info);
    AdjustIndexesForDest(info);
}

std::string TTableInfoMapper::SimplifyDefaultValue(const std::string& value) {
    std::string v = value;
    if (const std::optional<std::string> literal = StringLiteralOf(value)) {
        v = *literal;
    } else if (IsFunctionCall(Unparenthesised(value))) {
        // A call stays whole (getdate(), newid()); a sequence's next value
        // is no default of a copy.
        v = Unparenthesised(value);
        if (ContainsExact(v, "::") && ContainsExact(v, "seq")) v.clear();
    } else {
        if (!ContainsExact(v, "()") && ContainsExact(v, "(") && ContainsExact(v, ")")) v = TextBetween(v, "(", ")");
        if (ContainsExact(v, "(")) v = TextAfter(v, "(");
        if (ContainsExact(v, "::")) v = ContainsExact(v, "seq") ? std::string() : TextBefore(v, "::");
        if (ContainsExact(v, "N'")) v = TextAfter(v, "N");
        if (IsEnclosedIn(v, '\'')) v = ReplaceAll(std::string_view(v).substr(1, v.size() - 2), "''", "'");
    }
    GetGlobalLogger().Debug("TTableInfoMapper.SimplifyDefaultValue: " + value + " => " + v);
    return v;
}

void TTableInfoMapper::ConvertDefaultValuesBySourceDBType(TTableInfo& info) const {
    // From the last entry to the first, so that removing one moves none of
    // those still to come.
    for (std::size_t k = info.DefaultValues.Count(); k-- > 0;) {
        const std::string column = info.DefaultValues.Name(k);
        const std::string read = info.DefaultValues.ValueAt(k);
        std::string value = SimplifyDefaultValue(read);
        if (sourceKey_ != destKey_) {
            const std::string type = info.FieldTypes.Value(column);
            if (sourceKey_ == "mysql") {
                if (type == "bit") {
                    value = ContainsExact(value, "1") ? "1" : "0";
                } else if (ContainsExact(type, "int") && IsEnclosedIn(value, '"')) {
                    value = value.substr(1, value.size() - 2);
                }
            } else if (sourceKey_ == "postgres") {
                if (ContainsExact(type, "int") && ContainsExact(value, "seq")) value.clear();
            } else if (sourceKey_ == "sqlite") {
                if (type == "boolean") value = ContainsExact(LowerCase(value), "t") ? "1" : "0";
            }
        }
        SetOrRemove(info.DefaultValues, column, value);
        if (value != read) {
            GetGlobalLogger().Debug("TTableInfoMapper.ConvertDefaultValuesBySourceDBType: " + read + " => " + value);
        }
    }
}

void TTableInfoMapper::AdjustTypesForDest(TTableInfo& info) const {
    if (sourceKey_ == destKey_) return;
    for (std::size_t i = 0; i < info.FieldTypes.Count(); ++i) {
        const std::string column = info.FieldTypes.Name(i);
        const std::string type = info.FieldTypes.ValueAt(i);
        if (info.Identities.Flag(column) && type == "numeric(18,0)") info.FieldTypes.Set(column, "bigint");
    }
}

void TTableInfoMapper::ConvertDefaultValuesByDestDBType(TTableInfo& info) const {
    if (sourceKey_ == destKey_) return;
    for (std::size_t k = info.DefaultValues.Count(); k-- > 0;) {
        const std::string column = info.DefaultValues.Name(k);
        const std::string type = info.FieldTypes.Value(column);
        const std::string value = info.DefaultValues.ValueAt(k);
        std::string result = value;
        if (destKey_ == "mysql" && (ContainsExact(type, "text") || type == "datetime")) result.clear();
        if (destKey_ == "mssql" && LowerCase(info.PrimaryKeys.Value(column)) == "true") result.clear();
        if (!result.empty() && LowerCase(result) == "null") {
            result = ContainsExact(type, "int") ? "0" : "";
        } else if (!result.empty()) {
            result = PortableDefault(result, DefaultKindOf(standardTypes_.Value(column)));
            if (result.empty()) {
                GetGlobalLogger().Warn("The default " + value + " of column " + column + " has no equal in " +
                                       destDBName_ + ": the column is created without it.");
            }
        }
        if (result == value) continue;
        SetOrRemove(info.DefaultValues, column, result);
        GetGlobalLogger().Debug("TTableInfoMapper.ConvertDefaultValuesByDestDBType: " + value + " => " + result);
    }
    if (destKey_ != "mysql") return;
    // MySQL allows one automatic timestamp column per table.
    int timestamps = 0;
    for (std::size_t i = 0; i < info.FieldTypes.Count(); ++i) {
        if (info.FieldTypes.ValueAt(i) == "timestamp") ++timestamps;
    }
    if (timestamps <= 1) return;
    for (std::size_t i = 0; i < info.FieldTypes.Count(); ++i) {
        if (info.FieldTypes.ValueAt(i) == "timestamp") info.DefaultValues.Remove(info.FieldTypes.Name(i));
    }
}

bool TTableInfoMapper::IsLargeObjectInDest(const std::string& type) const {
    const std::string base = TDBFieldTypeMap::GetBaseTypeName(type);
    if (destKey_ == "db2") {
        return base == "blob" || base == "clob" || base == "dbclob" || base == "long varchar" ||
               base == "long vargraphic";
    }
    if (destKey_ == "oracle") return base == "blob" || base == "clob" || base == "nclob";
    if (destKey_ == "mssql") return ContainsExact(LowerCase(type), "(max)");
    if (destKey_ == "mysql") return ContainsExact(LowerCase(type), "blob") || ContainsExact(LowerCase(type), "text");
    return false;
}

void TTableInfoMapper::AdjustIndexesForDest(TTableInfo& info) const {
    const TypeLimits* limits = typeMap_.DestLimits();
    const int keyLimit = limits ? limits->indexKeyLength : 0;
    for (std::size_t k = info.IndexKinds.Count(); k-- > 0;) {
        const std::string index = info.IndexKinds.Name(k);
        const std::string columns = info.Indexes.Value(index);
        const std::string type = ContainsExact(columns, ",") ? std::string() : info.FieldTypes.Value(columns);
        std::string why;
        if (IsLargeObjectInDest(type)) {
            why = "its column is a large object (" + type + ")";
        } else if (const std::optional<long long> key = KeyLength(type); key && keyLimit > 0 && *key > keyLimit) {
            why = "its key of " + std::to_string(*key) + " bytes (" + type + ") is longer than the " +
                  std::to_string(keyLimit) + " bytes an index key takes";
        }
        if (why.empty()) continue;
        GetGlobalLogger().Warn("Index " + index + " on " + columns + " is not created in " + destDBName_ + ": " +
                               why + ".");
        info.IndexKinds.Remove(index);
        info.Indexes.Remove(index);
        if (!columns.empty()) info.PrimaryKeys.SetFlag(columns, false);
    }
    // A primary key may not hold a large object either: the table is made
    // without its key rather than refused.
    for (std::size_t i = 0; i < info.PrimaryKeys.Count(); ++i) {
        const std::string column = info.PrimaryKeys.Name(i);
        if (!ParseFlagText(info.PrimaryKeys.ValueAt(i)) || !IsLargeObjectInDest(info.FieldTypes.Value(column))) {
            continue;
        }
        GetGlobalLogger().Warn("The primary key of " + info.TableName + " is not created in " + destDBName_ +
                               ": its column " + column + " is a large object (" + info.FieldTypes.Value(column) +
                               ").");
        info.PrimaryKeys.Clear();
        break;
    }
    for (std::size_t i = 0; i < info.Identities.Count(); ++i) {
        if (ParseFlagText(info.Identities.ValueAt(i))) info.PrimaryKeys.SetFlag(info.Identities.Name(i), true);
    }
}

}  // namespace tabvane
