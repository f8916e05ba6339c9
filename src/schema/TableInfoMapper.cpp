#include "schema/TableInfoMapper.h"

#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/SchemaText.h"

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
    info.SchemaName = destSchema;
    info.TableName = destTable;

    ConvertDefaultValuesBySourceDBType(info);
    typeMap_.SetSourceDB(sourceDBName);
    typeMap_.SetDestDB(destDBName);
    info.FieldTypes = typeMap_.ConvertTypes(info.FieldTypes);
    AdjustTypesForDest(info);
    ConvertDefaultValuesByDestDBType(info);
    AdjustIndexesForDest(info);
}

std::string TTableInfoMapper::SimplifyDefaultValue(const std::string& value) {
    std::string v = value;
    if (const std::optional<std::string> literal = StringLiteralOf(value)) {
        v = *literal;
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
        if (destKey_ == "db2" && ContainsExact(type, "decimal(")) {
            // DB2 decimals hold at most 31 digits.
            const std::optional<long long> precision = IntegerOf(TextBetween(type, "(", ","));
            if (precision && *precision >= 32) info.FieldTypes.Set(column, "double");
        }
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
        if (!result.empty() && LowerCase(result) == "null") result = ContainsExact(type, "int") ? "0" : "";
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

void TTableInfoMapper::AdjustIndexesForDest(TTableInfo& info) const {
    for (std::size_t k = info.IndexKinds.Count(); k-- > 0;) {
        const std::string index = info.IndexKinds.Name(k);
        const std::string columns = info.Indexes.Value(index);
        const std::string type = ContainsExact(columns, ",") ? std::string() : info.FieldTypes.Value(columns);
        bool drop = false;
        if (destKey_ == "db2") {
            if (IsVarcharWithLength(type)) {
                // DB2 index keys are limited to 1 KB.
                drop = IntegerOrError(TextBetween(type, "(", ")")) >= 1023;
            } else {
                drop = type == "blob" || type == "clob" || type == "dbclob" || type == "long varchar" ||
                       type == "long vargraphic";
            }
        } else if (destKey_ == "oracle") {
            drop = type == "blob" || type == "clob" || type == "nclob";
        } else if (destKey_ == "mssql") {
            drop = ContainsExact(LowerCase(type), "(max)");
        } else if (destKey_ == "mysql") {
            drop = ContainsExact(LowerCase(type), "blob") || ContainsExact(LowerCase(type), "text");
        }
        if (!drop) continue;
        info.IndexKinds.Remove(index);
        info.Indexes.Remove(index);
        if (!columns.empty()) info.PrimaryKeys.SetFlag(columns, false);
    }
    for (std::size_t i = 0; i < info.Identities.Count(); ++i) {
        if (ParseFlagText(info.Identities.ValueAt(i))) info.PrimaryKeys.SetFlag(info.Identities.Name(i), true);
    }
}

}  // namespace tabvane
