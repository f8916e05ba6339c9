/*
 * Builds SQL Server statement text for the generic database helper: bracket quoting, an upsert as
 * one conditional batch, hexadecimal binary literals, parameters wrapped in convert() and a row
 * limit written as "select top".
 */
#include "dialects/mssql/MsSqlDBHelper.h"

#include "log/StringHelpers.h"
#include "platform/Text.h"

namespace tabvane {

std::string TMsSqlDBHelper::QuoteName(const std::string& name) const {
    // A name holding "[" is taken as already quoted and returned as is. "a]b" becomes "[a]]b]".
    if (name.find('[') != std::string::npos) return name;
    // A "]" inside the name is doubled, or it would end the quoted name.
    return "[" + ReplaceAll(name, "]", "]]") + "]";
}

std::string TMsSqlDBHelper::GetUpsertSql(const std::string& schema, const std::string& table,
                                         const std::vector<std::string>& values,
                                         const std::vector<std::string>& fieldNames,
                                         const std::string& keyField) const {
    // values and fieldNames are read in parallel by position, so values needs an entry for each
    // field name; values are SQL literal texts and are copied into the statement without change.
    const std::size_t key = UpsertKeyIndex(values, fieldNames, keyField);
    const std::string qualified = QualifiedName(schema, table);
    const std::string keyCondition = " where " + QuoteName(fieldNames[key]) + "=" + values[key];

    std::string valueList;
    std::string assignments;
    for (std::size_t i = 0; i < fieldNames.size(); ++i) {
        if (i > 0) {
            valueList += ",";
            assignments += ",";
        }
        valueList += values[i];
        assignments += QuoteName(fieldNames[i]) + "=" + values[i];
    }
    // For fields id,name with values 1,'x' and key id, this gives: "if not exists (select 1 from T
    // where [id]=1)", then "insert into T ([id],[name]) values (1,'x')", else "update T set
    // [id]=1,[name]='x' where [id]=1". The lines are joined by CRLF and a tab.
    return "if not exists (select 1 from " + qualified + keyCondition + ")\r\n" +
           "\tinsert into " + qualified + " (" + QuoteNames(fieldNames) + ") values (" + valueList + ")\r\n" +
           "else\r\n" +
           "\tupdate " + qualified + " set " + assignments + keyCondition;
}

std::string TMsSqlDBHelper::GetBinaryLiteral(const std::string& bytes) const { return "0x" + BytesToHex(bytes); }

std::string TMsSqlDBHelper::GetParamExpression(const std::string& parameter, const std::string& typeText) const {
    return "convert(" + typeText + ",:" + parameter + ")";
}

std::string TMsSqlDBHelper::GetLobParamExpression(const std::string& parameter, const std::string& typeText) const {
    // Large-object parameters get the same convert() wrapping as other parameters.
    return GetParamExpression(parameter, typeText);
}

std::string TMsSqlDBHelper::LimitRows(const std::string& sql, int count) const {
    const auto select = sql.find("select");
    if (select == std::string::npos) return sql;
    // Skips the six letters of "select"; any text before it is dropped. With count 5, "select a
    // from t" becomes "select top 5 a from t".
    return "select top " + std::to_string(count) + sql.substr(select + 6);
}

}  // namespace tabvane
