/*
 * Reads DB2 catalog data for the dictionary: per-column primary-key and identity flags from
 * syscat.COLUMNS, the schema list, and the current schema. Names are normalized by quoting them
 * through the helper. The schema and default-schema reads log failures as warnings and return
 * empty results instead of raising.
 */
#include "dialects/db2/DB2DBDictionary.h"

#include "access/Query.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace tabvane {
std::string TDB2DBDictionary::NormalizeName(const std::string& name) const { return GetHelper().QuoteName(name); }

void TDB2DBDictionary::ReadConstraints(const std::string& schema, const std::string& table, TTableInfo& info) {
    GetGlobalLogger().Info("TDB2DBDictionary.GetConstraints: " + schema + "." + table);
    // The schema condition is left out when no schema is given, so columns of that table name are
    // then read across all schemas; the names are bound as :schema and :table parameters.
    const std::string sql = std::string("SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE ") +
                            (schema.empty() ? "" : "tabschema=:schema and ") + "tabname=:table ORDER BY COLNO";
    const std::unique_ptr<Query> query = OpenCatalogQuery(sql, schema, table, false);
    for (; !query->Eof(); query->Next()) {
        const std::string column = FieldText(*query, "COLNAME");
        // KEYSEQ is NULL (0) for columns outside the primary key.
        info.PrimaryKeys.SetFlag(column, IntegerOf(FieldText(*query, "KEYSEQ")) > 0);
        // Only a trimmed GENERATED value of "D" sets the identity flag; any other value sets it
        // false.
        info.Identities.SetFlag(column, Trim(FieldText(*query, "GENERATED")) == "D");
    }
}

std::vector<std::string> TDB2DBDictionary::GetSchemas() {
    std::vector<std::string> schemas;
    try {
        schemas = ReadColumn("select name from sysibm.SYSSCHEMATA", "NAME", true);
    } catch (const Error& error) {
        GetGlobalLogger().Warn("TDB2DBDictionary.GetSchemas: " + std::string(error.what()));
    }
    // An empty or failed first read falls back to the distinct table_schema values of systables.
    if (!schemas.empty()) return schemas;
    try {
        return ReadColumn("select distinct table_schema from systables", "TABLE_SCHEMA", true);
    } catch (const Error& error) {
        GetGlobalLogger().Warn("TDB2DBDictionary.GetSchemas: " + std::string(error.what()));
        return {};
    }
}

std::string TDB2DBDictionary::GetDefaultSchema() {
    try {
        const std::vector<std::string> rows = ReadColumn("select CURRENT schema from sysibm.sysdummy1", {}, true);
        return rows.empty() ? std::string() : rows.front();
    } catch (const Error& error) {
        GetGlobalLogger().Warn("TDB2DBDictionary.GetDefaultSchema: " + std::string(error.what()));
        return {};
    }
}

}  // namespace tabvane
