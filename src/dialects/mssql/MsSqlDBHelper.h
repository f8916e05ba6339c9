#pragma once

#include "db/DBHelper.h"

namespace tabvane {

// The SQL dialect of SQL Server: names in brackets, parameters converted
// to the column's type, "select top", "select getdate()", and an upsert as
// "if not exists ... insert ... else update".
class TMsSqlDBHelper : public TDBHelper {
public:
    static constexpr const char* kClassName = "TMsSqlDBHelper";

    std::string GetClassName() const override { return kClassName; }
    // "[" + name + "]", unless the name already holds "[".
    std::string QuoteName(const std::string& name) const override;
    std::string GetUpsertSql(const std::string& schema, const std::string& table,
                             const std::vector<std::string>& values, const std::vector<std::string>& fieldNames,
                             const std::string& keyField) const override;
    // "convert(" + type text + ",:" + parameter + ")".
    // 0x + upper-case hexadecimal.
    std::string GetBinaryLiteral(const std::string& bytes) const override;
    std::string GetParamExpression(const std::string& parameter, const std::string& typeText) const override;
    std::string GetLobParamExpression(const std::string& parameter, const std::string& typeText) const override;
    bool NeedsStringToDateFunction() const override { return false; }
    std::string GetCurrentTimeSql() const override { return "select getdate()"; }
    // "select top " + count + the text after the first "select" (that exact
    // lower-case spelling); a statement without it is returned unchanged.
    std::string LimitRows(const std::string& sql, int count) const override;
    std::string GetBlobTypesText() const override { return "IMAGE, VARBINARY(MAX)"; }
    std::string GetClobTypesText() const override { return "[N]TEXT, [N]VARCHAR(MAX)"; }
};

}  // namespace tabvane
