/*
 * Supplies the generic dialect's defaults: names unquoted, parameters as ":" + name, and no row
 * limit or date function. It also holds the name building every dialect shares: qualified names,
 * name lists and quoting on demand. All of it goes through the virtual QuoteName.
 */
#include "db/DBHelper.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace tabvane {

// For example, O'Brien becomes O''Brien.
std::string TDBHelper::EscapeString(const std::string& text) const { return ReplaceAll(text, "'", "''"); }

std::string TDBHelper::GetUpsertSourceValue(const std::string& expression, const std::string&) const {
    return expression;
}

std::string TDBHelper::GetBinaryLiteral(const std::string& bytes) const { return "X'" + BytesToHex(bytes) + "'"; }

std::string TDBHelper::GetParamExpression(const std::string& parameter, const std::string&) const {
    return ":" + parameter;
}

std::string TDBHelper::GetLobParamExpression(const std::string& parameter, const std::string&) const {
    return ":" + parameter;
}

// A dialect that reports needing a function but does not override this one fails loudly instead of
// producing a call with no function name.
std::string TDBHelper::GetStringToDateFunction(TFieldType) const {
    if (NeedsStringToDateFunction()) {
        throw Error("Class: " + GetClassName() + " Should implement GetStringToDateFunction");
    }
    return {};
}

std::string TDBHelper::GetStringToDateCall(const std::string& parameter, const std::string& dbFormat,
                                           TFieldType fieldType) const {
    // With an empty function name from the base, the result starts with "(".
    return GetStringToDateFunction(fieldType) + "(:" + parameter + ",'" + EscapeString(dbFormat) + "')";
}

std::string TDBHelper::LimitRows(const std::string& sql, int) const { return sql; }

bool TDBHelper::SupportsRecordCount(Connection&) const { return true; }

std::string TDBHelper::QualifiedName(const std::string& schema, const std::string& table) const {
    const std::string trimmedSchema = Trim(schema);
    const std::string name = QuoteName(Trim(table));
    // Schema "dbo" and table "T" give QuoteName("dbo") + "." + QuoteName("T"). A blank schema
    // gives only the table.
    return trimmedSchema.empty() ? name : QuoteName(trimmedSchema) + "." + name;
}

std::string TDBHelper::QuoteNames(const std::vector<std::string>& names) const {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += ",";
        joined += QuoteName(names[i]);
    }
    return joined;
}

std::string TDBHelper::QuoteNameIfNeeded(const std::string& name) const {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // An empty name, or one that starts with a digit or underscore, is never bare.
    bool bare = !name.empty() && letter(name.front());
    for (const char c : name) bare = bare && (letter(c) || (c >= '0' && c <= '9') || c == '_');
    return bare ? name : QuoteName(name);
}

std::size_t TDBHelper::UpsertKeyIndex(const std::vector<std::string>& values,
                                      const std::vector<std::string>& fieldNames, const std::string& keyField) {
    // Lists of different lengths are refused before the key is searched.
    if (values.size() != fieldNames.size()) {
        throw Error("Upsert statement: " + std::to_string(fieldNames.size()) + " fields but " +
                    std::to_string(values.size()) + " values.");
    }
    for (std::size_t i = 0; i < fieldNames.size(); ++i) {
        // The first field matching the key, letter case ignored, wins.
        if (SameText(fieldNames[i], keyField)) return i;
    }
    throw Error("Upsert statement: the update key field \"" + keyField + "\" is not among the loaded fields.");
}

}  // namespace tabvane
