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
    // Double-byte strings are GRAPHIC types, which count characters as the
    // source does; binary strings are strings FOR BIT DATA, which keys and
    // indexes may hold (a BLOB may be in neither).
    rows.fromStandard = MakeTypeTable({{"char", "character"},
                                       {"nchar", "graphic"},
                                       {"varchar", "varchar"},
                                       {"nvarchar", "vargraphic"},
                                       {"blob", "blob"},
                                       {"clob", "clob"},
                                       {"nclob", "dbclob"},
                                       {"raw", "character() for bit data"},
                                       {"varraw", "varchar() for bit data"},
                                       {"bigint", "bigint"},
                                       {"int", "integer"},
                                       {"smallint", "smallint"},
                                       {"bit", "smallint"},
                                       {"xml", "clob"},
                                       {"date", "date"},
                                       {"time", "time"},
                                       {"datetime", "timestamp"},
                                       {"timestamp", "timestamp"},
                                       {"real", "real"},
                                       {"double", "double"},
                                       {"decimal", "decimal"},
                                       {"float", "real"},
                                       {"numeric", "decimal"},
                                       {"money", "decimal"},
                                       {"other", "varchar"}});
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
    rows.limits = DB2TypeLimits();
    RegisterDatabaseTypeRows("db2", std::move(rows));
}

const TypeLimits& DB2TypeLimits() {
    static const TypeLimits limits = [] {
        TypeLimits figures;
        // "Character strings"
        // (https://www.ibm.com/docs/zh/SSEPGG_10.1.0/com.ibm.db2.luw.sql.ref.doc/doc/r0008470.html):
        // CHAR takes 1 to 254 bytes (CHAR FOR BIT DATA alike).
        figures.fixedTextLength = 254;
        // "SQL and XML limits"
        // (https://ibm.com/support/knowledgecenter/en/SSEPGG_11.5.0/com.ibm.db2.luw.sql.ref.doc/doc/r0001029.html):
        // GRAPHIC 127 and VARGRAPHIC 16 336 characters, DECIMAL 31 digits,
        // TIMESTAMP 12 fraction digits, names of 128 bytes, and an index key
        // of a quarter of the index page: 1 024 bytes on the default 4 KB
        // pages.
        figures.fixedWideTextLength = 127;
        figures.varyingWideTextLength = 16336;
        figures.decimalPrecision = 31;
        figures.timestampPrecision = 12;
        figures.identifierLength = 128;
        figures.indexKeyLength = 1024;
        // VARCHAR itself takes 32 672 bytes, but only in a table space of
        // 32 KB pages; longer texts than 4 000 bytes become CLOBs, which any
        // table space holds.
        figures.inRowTextLength = 4000;
        // A LOB without a length is 1 MB; the longest one DB2 logs is 1 GB
        // ("A LOB column is too large to be logged",
        // https://www.ibm.com/support/knowledgecenter/SSEPEK_12.0.0/codes/src/tpc/n355.html).
        figures.largeObjectLength = 1073741824;
        return figures;
    }();
    return limits;
}

}  // namespace tabvane
