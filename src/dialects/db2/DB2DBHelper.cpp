#include "dialects/db2/DB2DBHelper.h"

#include "dialects/db2/DB2RecordCounter.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

// A name in double quotes already: a quote at each end and, between them,
// quotes only as doubled pairs.
bool IsQuotedName(const std::string& name) {
    if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        if (name[i] != '"') continue;
        if (i + 2 >= name.size() || name[i + 1] != '"') return false;
        ++i;
    }
    return true;
}

// A cast to a shorter string cuts the value with no more than a warning,
// where assigning it to the column fails; so strings, large objects and
// timestamps are cast to the longest type of their kind, and the column's
// own length decides on assignment.
std::string WidestOfKind(const std::string& type) {
    const std::string lower = LowerCase(type);
    const std::string base = Trim(lower.substr(0, lower.find('(')));
    const bool bitData = lower.find("for bit data") != std::string::npos;
    if (base == "char" || base == "character" || base == "varchar" || base == "character varying") {
        return bitData ? "varchar(32672) for bit data" : "varchar(32672)";
    }
    if (base == "binary" || base == "varbinary") return "varbinary(32672)";
    if (base == "graphic" || base == "vargraphic") return "vargraphic(16336)";
    if (base == "clob" || base == "blob") return base + "(2147483647)";
    // A bare TIMESTAMP keeps 6 digits of a second; the column keeps its own.
    if (base == "timestamp") return "timestamp(12)";
    if (base == "dbclob") return "dbclob(1073741823)";
    return type;
}

}  // namespace

std::string TDB2DBHelper::QuoteName(const std::string& name) const {
    if (IsQuotedName(name)) return name;
    // A double quote inside the name is doubled, or it would end the
    // quoted name (and let the rest of the name into the statement).
    return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

std::string TDB2DBHelper::GetUpsertSql(const std::string& schema, const std::string& table,
                                       const std::vector<std::string>& values,
                                       const std::vector<std::string>& fieldNames,
                                       const std::string& keyField) const {
    const std::size_t key = UpsertKeyIndex(values, fieldNames, keyField);
    const std::string keyName = QuoteName(fieldNames[key]);

    std::string valueList;
    std::string assignments;
    std::string mergeValues;
    for (std::size_t i = 0; i < fieldNames.size(); ++i) {
        if (i > 0) {
            valueList += ",";
            assignments += ",";
            mergeValues += ",";
        }
        const std::string name = QuoteName(fieldNames[i]);
        valueList += values[i];
        assignments += "tab." + name + "=merge." + name;
        mergeValues += "merge." + name;
    }
    const std::string names = QuoteNames(fieldNames);
    return "MERGE INTO " + QualifiedName(schema, table) + " AS tab\r\n" +
           "USING (VALUES\r\n" +
           "\t(" + valueList + ")\r\n" +
           ") AS merge (" + names + ")\r\n" +
           "ON tab." + keyName + " = merge." + keyName + "\r\n" +
           "WHEN MATCHED THEN\r\n" +
           "\tUPDATE SET " + assignments + "\r\n" +
           "WHEN NOT MATCHED THEN\r\n" +
           "\tINSERT (" + names + ")\r\n" +
           "\tVALUES (" + mergeValues + ")";
}

std::string TDB2DBHelper::GetUpsertSourceValue(const std::string& expression, const std::string& typeText) const {
    const std::string type = Trim(typeText);
    if (type.empty()) return expression;
    // DB2 makes XML of text by parsing it, never by a cast; the text is
    // typed as the longest CLOB.
    if (SameText(type, "xml")) return "XMLPARSE(DOCUMENT CAST(" + expression + " AS clob(2147483647)))";
    return "CAST(" + expression + " AS " + WidestOfKind(type) + ")";
}

std::string TDB2DBHelper::GetStringToDateFunction(TFieldType) const { return "TIMESTAMP_FORMAT"; }

// "TIMESTAMP_FORMAT scalar function"
// (https://www.ibm.com/support/knowledgecenter/en/SSEPGG_11.1.0/com.ibm.db2.luw.sql.ref.doc/doc/r0007107.html):
// the precision-constant, 6 when left out, is the timestamp's fraction
// digits, and a longer fraction is cut to it.
std::string TDB2DBHelper::GetStringToDateCall(const std::string& parameter, const std::string& dbFormat,
                                              TFieldType fieldType) const {
    const std::string call = TDBHelper::GetStringToDateCall(parameter, dbFormat, fieldType);
    const std::string upper = UpperCase(dbFormat);
    const std::size_t at = upper.find("FF");
    if (at == std::string::npos) return call;
    std::size_t end = at + 2;
    while (end < upper.size() && upper[end] >= '0' && upper[end] <= '9') ++end;
    const int digits = end > at + 2 ? std::stoi(upper.substr(at + 2, end - at - 2)) : 6;
    if (digits <= 6 || digits > 12) return call;
    return call.substr(0, call.size() - 1) + "," + std::to_string(digits) + ")";
}

std::string TDB2DBHelper::LimitRows(const std::string& sql, int count) const {
    return sql + " fetch first " + std::to_string(count) + " rows only";
}

bool TDB2DBHelper::SupportsRecordCount(Connection& connection) const {
    TDB2RecordCounter counter;
    counter.SetConnection(&connection);
    return !counter.IsVersion6();
}

}  // namespace tabvane
