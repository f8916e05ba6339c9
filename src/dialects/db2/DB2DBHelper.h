#pragma once

#include "db/DBHelper.h"

namespace tabvane {

// The SQL dialect of DB2: names in double quotes, "fetch first n rows
// only", TIMESTAMP_FORMAT for dates given as text, and an upsert as MERGE.
// Old servers (version 6) cannot have their records counted by the access
// layer.
class TDB2DBHelper : public TDBHelper {
public:
    static constexpr const char* kClassName = "TDB2DBHelper";

    std::string GetClassName() const override { return kClassName; }
    // A double quote + name (inner double quotes doubled) + a double quote;
    // a name already quoted so stays as it is.
    std::string QuoteName(const std::string& name) const override;
    std::string GetUpsertSql(const std::string& schema, const std::string& table,
                             const std::vector<std::string>& values, const std::vector<std::string>& fieldNames,
                             const std::string& keyField) const override;
    // CAST(expression AS type): DB2 cannot infer the type of a parameter
    // marker or a null in the VALUES row of a MERGE. Strings and large
    // objects are cast to the longest type of their kind (a cast would cut
    // a value that is too long, where assigning it to the column fails); an
    // XML column takes XMLPARSE(DOCUMENT CAST(expression AS clob(...))).
    std::string GetUpsertSourceValue(const std::string& expression, const std::string& typeText) const override;
    bool NeedsStringToDateFunction() const override { return true; }
    // The most host-variable references one DB2 statement may hold.
    int MostParameterMarkers() const override { return 32767; }
    std::string GetStringToDateFunction(TFieldType fieldType) const override;
    // TIMESTAMP_FORMAT gives 6 digits of a second unless asked for more: a
    // format with more ("FF7" to "FF12") passes their number as well.
    std::string GetStringToDateCall(const std::string& parameter, const std::string& dbFormat,
                                    TFieldType fieldType) const override;
    std::string GetCurrentTimeSql() const override { return "select current time from (values 1) as test"; }
    // SQL + " fetch first " + count + " rows only".
    std::string LimitRows(const std::string& sql, int count) const override;
    // False when the server's version number begins with "6".
    bool SupportsRecordCount(Connection& connection) const override;
};

}  // namespace tabvane
