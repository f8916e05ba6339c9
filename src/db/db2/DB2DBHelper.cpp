/*
 * Builds DB2 SQL text: quoted names, a single-row MERGE upsert, row limits and the string-to-date
 * function name. Record-count support is decided by asking a TDB2RecordCounter on the connection
 * whether the server is version 6.
 */
#include "db/db2/DB2DBHelper.h"

#include "db/db2/DB2RecordCounter.h"

namespace tabvane {

std::string TDB2DBHelper::QuoteName(const std::string& name) const {
    // A name that already holds a double quote is returned as is, so it is not quoted twice;
    // ORDERS becomes "ORDERS".
    if (name.find('"') != std::string::npos) return name;
    return "\"" + name + "\"";
}

std::string TDB2DBHelper::GetUpsertSql(const std::string& schema, const std::string& table,
                                       const std::vector<std::string>& values,
                                       const std::vector<std::string>& fieldNames,
                                       const std::string& keyField) const {
    // values and fieldNames are read at the same indexes, so both must hold one entry per column.
    const std::size_t key = UpsertKeyIndex(values, fieldNames, keyField);
    const std::string keyName = QuoteName(fieldNames[key]);

    std::string valueList;
    std::string assignments;
    std::string mergeValues;
    // One pass builds three lists: the raw values, the tab.x=merge.x assignments for the update,
    // and the merge.x references for the insert.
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
    // For fields ID and NAME keyed on ID, rows match on tab."ID" = merge."ID"; a match updates
    // both columns, otherwise both are inserted.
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

std::string TDB2DBHelper::GetStringToDateFunction(TFieldType) const { return "TIMESTAMP_FORMAT"; }

std::string TDB2DBHelper::LimitRows(const std::string& sql, int count) const {
    // Appends DB2's fetch first clause to the text; a count of 10 gives "... fetch first 10 rows
    // only".
    return sql + " fetch first " + std::to_string(count) + " rows only";
}

bool TDB2DBHelper::SupportsRecordCount(Connection& connection) const {
    TDB2RecordCounter counter;
    counter.SetConnection(&connection);
    return !counter.IsVersion6();
}

}  // namespace tabvane
