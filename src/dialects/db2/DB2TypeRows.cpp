#include "dialects/db2/DB2TypeRows.h"

#include "schema/DatabaseTypeRows.h"
#include "schema/SchemaText.h"

#include <utility>

namespace tabvane {

void RegisterDB2TypeRows() {
    DatabaseTypeRows rows;
    rows.toStandard = MakeTypeTable({{"smallint", "int"},
                                     {"integer", "int"},
                                     {"bigint", "bigint"},
                                     {"decimal", "decimal"},
                                     {"real", "real"},
                                     {"double", "double"},
                                     {"character", "char"},
                                     {"varchar", "varchar"},
                                     {"graphic", "nvarchar"},
                                     {"vargraphic", "nvarchar"},
                                     {"date", "date"},
                                     {"time", "time"},
                                     {"timestamp", "timestamp"},
                                     {"blob", "blob"},
                                     {"clob", "clob"},
                                     {"dbclob", "nclob"},
                                     {"long varchar", "nclob"},
                                     {"long vargraphic", "nclob"}});
    rows.fromStandard = MakeTypeTable(
        {{"char", "character"},  {"nchar", "character"}, {"varchar", "varchar"},    {"nvarchar", "vargraphic"},
         {"blob", "blob"},       {"clob", "clob"},       {"nclob", "dbclob"},       {"raw", "blob"},
         {"bigint", "bigint"},   {"int", "integer"},     {"bit", "smallint"},       {"xml", "clob"},
         {"date", "date"},       {"time", "time"},       {"datetime", "timestamp"}, {"timestamp", "timestamp"},
         {"real", "real"},       {"double", "double"},   {"decimal", "decimal"},    {"float", "real"},
         {"numeric", "decimal"}, {"money", "decimal"},   {"other", "varchar"}});
    // A date-time keeps its time of day.
    rows.fromFieldType = MakeTypeTable({{"integer", "integer"},
                                        {"largeint", "bigint"},
                                        {"bytes", "graphic(127)"},
                                        {"boolean", "smallint"},
                                        {"string", "varchar(255)"},
                                        {"datetime", "timestamp"},
                                        {"date", "date"},
                                        {"time", "time"},
                                        {"float", "double"},
                                        {"blob", "blob"},
                                        {"widestring", "vargraphic(255)"},
                                        {"memo", "blob"},
                                        {"unknown", "varchar(255)"},
                                        {"timestamp", "timestamp"}});
    RegisterDatabaseTypeRows("db2", std::move(rows));
}

}  // namespace tabvane
