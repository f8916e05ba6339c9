/*
 * Builds the rows of the emulated catalog views of SQL Server and DB2 from the emulator's Catalog
 * and ServerFacts. A table of entries, built once, maps each view's qualified name and dialect to
 * a SystemView. Each SystemView holds an SQLite table name, its columns with written types, and a
 * function that makes the rows. FindSystemView resolves the name a statement used, including SQL
 * Server's database prefix and the views that only master has. Schema ids and index ids are not
 * stored. They are positions computed on each call: schema ids come from the built-in schema list
 * followed by the catalog's own schemas. Changing either list's order therefore changes the ids
 * that every view reports.
 */
#include "support/emulator/SystemViews.h"

#include "platform/Text.h"

#include <charconv>

namespace tabvane::test::emu {
namespace {

using Rows = std::vector<std::vector<SqlValue>>;

SqlValue T(const std::string& text) { return SqlValue::Text(text); }
SqlValue I(std::int64_t number) { return SqlValue::Integer(number); }
SqlValue N() { return SqlValue::Null(); }
// Maps a sentinel to NULL. For example, OptionalNumber(-2, -2) is NULL and OptionalNumber(50, -2)
// is 50.
SqlValue OptionalNumber(std::int64_t number, std::int64_t none) { return number == none ? N() : I(number); }

WrittenType Sysname() { return {"nvarchar", {"128"}, false}; }
WrittenType MsType(const char* name, std::vector<std::string> args = {}) { return {name, std::move(args), false}; }
WrittenType Varchar128() { return {"VARCHAR", {"128"}, false}; }
WrittenType Db2Type(const char* name, std::vector<std::string> args = {}) { return {name, std::move(args), false}; }

// Every schema the server lists: built-in ones first, then those that
// hold tables (a built-in name that holds tables is listed once).
std::vector<std::string> AllSchemas(const Catalog& catalog) {
    // A catalog schema whose name is built in, such as dbo, is skipped here because the built-in
    // list already holds it.
    std::vector<std::string> names = BuiltInSchemas(catalog.dialect);
    for (const CatalogSchema& schema : catalog.schemas) {
        if (!IsBuiltInSchema(catalog.dialect, schema.name)) names.push_back(schema.name);
    }
    return names;
}

// Returns the 1-based position in AllSchemas, or 0 when the name is not listed. On SQL Server, dbo
// gets 1 and, after the 13 built-ins, the first user schema gets 14. The list is rebuilt on each
// call.
int SchemaId(const Catalog& catalog, const std::string& name) {
    const std::vector<std::string> names = AllSchemas(catalog);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameName(catalog.dialect, names[i], name)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// ---- SQL Server -------------------------------------------------------

Rows MsSchemata(const Catalog& catalog, const ServerFacts& facts) {
    Rows rows;
    // Every schema is reported with owner dbo.
    for (const std::string& name : AllSchemas(catalog)) rows.push_back({T(facts.databaseName), T(name), T("dbo")});
    return rows;
}

Rows MsTables(const Catalog& catalog, const ServerFacts& facts) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        rows.push_back({T(facts.databaseName), T(table.schema), T(table.name), T(table.view ? "VIEW" : "BASE TABLE")});
    }
    return rows;
}

Rows MsColumns(const Catalog& catalog, const ServerFacts& facts) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        for (const CatalogColumn& column : table.columns) {
            const SqlType& type = column.type;
            const std::int64_t length = CatalogLength(type);
            const int precision = CatalogPrecision(type);
            // Date is left out here because DATETIME_PRECISION reports 0 for it, not its scale.
            const bool temporal = type.IsTemporal() && type.family != TypeFamily::Date;
            // When CatalogLength returns -2, both length columns are NULL, and -1 passes unchanged
            // to both. For a wide type, the octet length doubles any other length, so a length of
            // 50 gives 100. A negative precision makes precision and radix NULL. The radix is 2
            // for Float and 10 otherwise. The scale is NULL for Float or when CatalogScale is -1.
            rows.push_back(
                {T(facts.databaseName), T(table.schema), T(table.name), T(column.name), I(column.ordinal),
                 column.defaultText ? T(*column.defaultText) : N(), T(column.notNull ? "NO" : "YES"), T(type.name),
                 OptionalNumber(length, -2),
                 OptionalNumber(length == -2 || length == -1 ? length : (type.wide ? length * 2 : length), -2),
                 OptionalNumber(precision, -1), precision < 0 ? N() : I(type.family == TypeFamily::Float ? 2 : 10),
                 OptionalNumber(type.family == TypeFamily::Float ? -1 : CatalogScale(type), -1),
                 temporal ? I(type.scale) : (type.family == TypeFamily::Date ? I(0) : N())});
        }
    }
    return rows;
}

Rows MsSchemas(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    // principal_id is always 1.
    for (const std::string& name : AllSchemas(catalog)) rows.push_back({T(name), I(SchemaId(catalog, name)), I(1)});
    return rows;
}

Rows MsObjects(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        // The type codes are two characters with a trailing blank, matching char(2). MsUserTables
        // filters on this exact text, so the two must stay in step.
        rows.push_back({T(table.name), I(table.number), I(SchemaId(catalog, table.schema)), T(table.view ? "V " : "U "),
                        T(table.view ? "VIEW" : "USER_TABLE")});
    }
    return rows;
}

Rows MsUserTables(const Catalog& catalog, const ServerFacts& facts) {
    Rows rows;
    for (auto& row : MsObjects(catalog, facts)) {
        // Column 3 is the "U " or "V " type code that MsObjects writes.
        if (row[3].text == "U ") rows.push_back(std::move(row));
    }
    return rows;
}

Rows MsSysColumns(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        for (const CatalogColumn& column : table.columns) {
            const std::int64_t length = CatalogLength(column.type);
            // is_nullable is the inverse of notNull. In max_length, a length of -2 becomes 8, and
            // a wide type doubles a positive length, so -1 stays -1. A negative precision or scale
            // is reported as 0.
            rows.push_back({I(table.number), T(column.name), I(column.ordinal), I(column.notNull ? 0 : 1),
                            I(column.identity != IdentityKind::None ? 1 : 0),
                            I(length == -2 ? 8 : (column.type.wide && length > 0 ? length * 2 : length)),
                            I(CatalogPrecision(column.type) < 0 ? 0 : CatalogPrecision(column.type)),
                            I(CatalogScale(column.type) < 0 ? 0 : CatalogScale(column.type))});
        }
    }
    return rows;
}

// Index ids: 1 for the primary key (clustered), 2.. for the others in
// creation order; a table without primary key is a heap (id 0, no name).
int IndexId(const CatalogTable& table, const CatalogIndex& index) {
    // Indexes are found by address, so index must be an element of table.indexes. For example,
    // [ix_a, pk, ix_b] gives pk 1, ix_a 2 and ix_b 3.
    if (index.primary) return 1;
    int id = 2;
    for (const CatalogIndex& other : table.indexes) {
        if (&other == &index) return id;
        if (!other.primary) ++id;
    }
    return id;
}

bool HasPrimaryKey(const CatalogTable& table) {
    for (const CatalogIndex& index : table.indexes) {
        if (index.primary) return true;
    }
    return false;
}

Rows MsIndexes(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        if (table.view) continue;
        // The heap row has a NULL name, index_id 0 and type 0, and is emitted before the table's
        // other indexes.
        if (!HasPrimaryKey(table)) rows.push_back({I(table.number), N(), I(0), I(0), I(0), I(0), I(0)});
        for (const CatalogIndex& index : table.indexes) {
            // The type column is 1 for the primary key and 2 for every other index.
            // is_unique_constraint is always 0.
            rows.push_back({I(table.number), T(index.name), I(IndexId(table, index)), I(index.primary ? 1 : 2),
                            I(index.unique ? 1 : 0), I(index.primary ? 1 : 0), I(0)});
        }
    }
    return rows;
}

Rows MsIndexColumns(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        for (const CatalogIndex& index : table.indexes) {
            for (std::size_t i = 0; i < index.columns.size(); ++i) {
                // The column is looked up by the dialect's name rules. A name that matches no
                // column gives column_id 0.
                const CatalogColumn* column = table.FindColumn(catalog.dialect, index.columns[i]);
                // index_column_id and key_ordinal are both the 1-based position in the index. No
                // column is marked as included or descending.
                rows.push_back({I(table.number), I(IndexId(table, index)), I(static_cast<int>(i) + 1),
                                I(column ? column->ordinal : 0), I(static_cast<int>(i) + 1), I(0), I(0)});
            }
        }
    }
    return rows;
}

Rows MsDatabases(const Catalog&, const ServerFacts& facts) {
    Rows rows;
    // database_id is the 1-based position in facts.databases. Both sys.databases and
    // dbo.sysdatabases use these rows.
    for (std::size_t i = 0; i < facts.databases.size(); ++i) {
        rows.push_back({T(facts.databases[i]), I(static_cast<int>(i) + 1)});
    }
    return rows;
}

// ---- DB2 ---------------------------------------------------------------

Rows Db2SysSchemata(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const std::string& name : AllSchemas(catalog)) {
        // A schema starting with SYS, or named NULLID or SQLJ, is owned and defined by SYSIBM.
        // Every other schema gets DB2INST1.
        const bool system = StartsWith(name, "SYS") || name == "NULLID" || name == "SQLJ";
        rows.push_back({T(name), T(system ? "SYSIBM" : "DB2INST1"), T(system ? "SYSIBM" : "DB2INST1")});
    }
    return rows;
}

// A single row with IBMREQD = 'Y'.
Rows Db2Dummy(const Catalog&, const ServerFacts&) { return {{T("Y")}}; }

Rows Db2Versions(const Catalog&, const ServerFacts& facts) {
    std::int64_t number = 0;
    const std::string& text = facts.versionNumber;
    // The version is read as an integer from the start of the text, and characters after the
    // number are ignored. If no number can be read there, VERSIONNUMBER is NULL. The timestamp and
    // the authorization id are fixed.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return {{result.ec == std::errc() ? I(number) : N(), T("2024-01-01 00:00:00.000000"), T("DB2INST1")}};
}

Rows Db2Tables(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        // COLCOUNT is the number of columns, CARD is always -1, and TABLEID is the table's catalog
        // number.
        rows.push_back({T(table.schema), T(table.name), T("DB2INST1"), T(table.view ? "V" : "T"),
                        I(static_cast<std::int64_t>(table.columns.size())), I(-1), I(table.number)});
    }
    return rows;
}

// LENGTH of SYSCAT.COLUMNS: the declared length of strings, the precision
// of decimals, the storage size of the other types.
std::int64_t Db2Length(const SqlType& type) {
    switch (type.family) {
        // An integer's size follows from its maximum: 32767 gives 2 bytes, 2147483647 gives 4, and
        // anything else 8. A float with precision 24 takes 4 bytes, others 8.
        case TypeFamily::Integer: return type.maximum == 32767 ? 2 : type.maximum == 2147483647LL ? 4 : 8;
        case TypeFamily::Decimal: return type.precision;
        case TypeFamily::Float: return type.precision == 24 ? 4 : 8;
        case TypeFamily::Boolean: return 1;
        case TypeFamily::Date: return 4;
        case TypeFamily::Time: return 3;
        case TypeFamily::Timestamp: return 10;
        default: return type.length;
    }
}

Rows Db2Columns(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        for (const CatalogColumn& column : table.columns) {
            // GENERATED is 'A' for an identity always generated, 'D' for one generated by default,
            // and a blank otherwise.
            const char* generated = column.identity == IdentityKind::Always      ? "A"
                                    : column.identity == IdentityKind::ByDefault ? "D"
                                                                                 : " ";
            // COLNO is 0-based, so ordinal 1 becomes 0. For timestamps, SCALE is the fraction
            // digits of the type; for other types it is CatalogScale clamped at 0. KEYSEQ is NULL
            // unless the column is part of the key.
            rows.push_back({T(table.schema), T(table.name), T(column.name), I(column.ordinal - 1), T("SYSIBM"),
                            T(column.type.name), I(Db2Length(column.type)),
                            I(column.type.family == TypeFamily::Timestamp
                                  ? column.type.scale
                                  : (CatalogScale(column.type) < 0 ? 0 : CatalogScale(column.type))),
                            column.defaultText ? T(*column.defaultText) : N(), T(column.notNull ? "N" : "Y"),
                            column.keySequence > 0 ? I(column.keySequence) : N(),
                            T(column.identity != IdentityKind::None ? "Y" : "N"), T(generated)});
        }
    }
    return rows;
}

Rows Db2Indexes(const Catalog& catalog, const ServerFacts& facts) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        for (const CatalogIndex& index : table.indexes) {
            std::string names;
            // COLNAMES is each column name prefixed with '+'. For example, columns ID and NAME
            // give "+ID+NAME".
            for (const std::string& column : index.columns) names += "+" + column;
            // A primary key index is placed in schema SYSIBM, and any other index in the current
            // schema. UNIQUERULE is P for primary, U for unique and D otherwise.
            rows.push_back({T(index.primary ? "SYSIBM" : facts.currentSchema), T(index.name), T(table.schema),
                            T(table.name), T(names),
                            T(index.primary  ? "P"
                              : index.unique ? "U"
                                             : "D")});
        }
    }
    return rows;
}

Rows Db2SysTables(const Catalog& catalog, const ServerFacts&) {
    Rows rows;
    for (const CatalogTable& table : catalog.tables) {
        rows.push_back({T(table.schema), T(table.name), T(table.view ? "V" : "T")});
    }
    return rows;
}

struct Entry {
    Dialect dialect;
    // SYSTABLES has a one-part name, so a lookup matches it only when the statement also names a
    // single part.
    std::vector<std::string> name;  // schema, view (upper case)
    SystemView view;
};

const std::vector<Entry>& Entries() {
    // A function-local static, so the list is built on first use and then shared. SYS.TABLES
    // reuses SYS.OBJECTS' columns with MsUserTables. The two DB2 schema views share
    // Db2SysSchemata.
    static const std::vector<Entry> entries = [] {
        const WrittenType sys = Sysname();
        const WrittenType v128 = Varchar128();
        std::vector<Entry> list = {
            {Dialect::SqlServer,
             {"INFORMATION_SCHEMA", "SCHEMATA"},
             {"tv_sys_information_schema_schemata",
              {{"CATALOG_NAME", sys}, {"SCHEMA_NAME", sys}, {"SCHEMA_OWNER", sys}},
              MsSchemata}},
            {Dialect::SqlServer,
             {"INFORMATION_SCHEMA", "TABLES"},
             {"tv_sys_information_schema_tables",
              {{"TABLE_CATALOG", sys},
               {"TABLE_SCHEMA", sys},
               {"TABLE_NAME", sys},
               {"TABLE_TYPE", MsType("varchar", {"10"})}},
              MsTables}},
            {Dialect::SqlServer,
             {"INFORMATION_SCHEMA", "COLUMNS"},
             {"tv_sys_information_schema_columns",
              {{"TABLE_CATALOG", sys},
               {"TABLE_SCHEMA", sys},
               {"TABLE_NAME", sys},
               {"COLUMN_NAME", sys},
               {"ORDINAL_POSITION", MsType("int")},
               {"COLUMN_DEFAULT", MsType("nvarchar", {"4000"})},
               {"IS_NULLABLE", MsType("varchar", {"3"})},
               {"DATA_TYPE", sys},
               {"CHARACTER_MAXIMUM_LENGTH", MsType("int")},
               {"CHARACTER_OCTET_LENGTH", MsType("int")},
               {"NUMERIC_PRECISION", MsType("tinyint")},
               {"NUMERIC_PRECISION_RADIX", MsType("smallint")},
               {"NUMERIC_SCALE", MsType("int")},
               {"DATETIME_PRECISION", MsType("smallint")}},
              MsColumns}},
            {Dialect::SqlServer,
             {"SYS", "SCHEMAS"},
             {"tv_sys_sys_schemas",
              {{"name", sys}, {"schema_id", MsType("int")}, {"principal_id", MsType("int")}},
              MsSchemas}},
            {Dialect::SqlServer,
             {"SYS", "OBJECTS"},
             {"tv_sys_sys_objects",
              {{"name", sys},
               {"object_id", MsType("int")},
               {"schema_id", MsType("int")},
               {"type", MsType("char", {"2"})},
               {"type_desc", MsType("nvarchar", {"60"})}},
              MsObjects}},
            {Dialect::SqlServer,
             {"SYS", "TABLES"},
             {"tv_sys_sys_tables",
              {{"name", sys},
               {"object_id", MsType("int")},
               {"schema_id", MsType("int")},
               {"type", MsType("char", {"2"})},
               {"type_desc", MsType("nvarchar", {"60"})}},
              MsUserTables}},
            {Dialect::SqlServer,
             {"SYS", "COLUMNS"},
             {"tv_sys_sys_columns",
              {{"object_id", MsType("int")},
               {"name", sys},
               {"column_id", MsType("int")},
               {"is_nullable", MsType("bit")},
               {"is_identity", MsType("bit")},
               {"max_length", MsType("smallint")},
               {"precision", MsType("tinyint")},
               {"scale", MsType("tinyint")}},
              MsSysColumns}},
            {Dialect::SqlServer,
             {"SYS", "INDEXES"},
             {"tv_sys_sys_indexes",
              {{"object_id", MsType("int")},
               {"name", sys},
               {"index_id", MsType("int")},
               {"type", MsType("tinyint")},
               {"is_unique", MsType("bit")},
               {"is_primary_key", MsType("bit")},
               {"is_unique_constraint", MsType("bit")}},
              MsIndexes}},
            {Dialect::SqlServer,
             {"SYS", "INDEX_COLUMNS"},
             {"tv_sys_sys_index_columns",
              {{"object_id", MsType("int")},
               {"index_id", MsType("int")},
               {"index_column_id", MsType("int")},
               {"column_id", MsType("int")},
               {"key_ordinal", MsType("tinyint")},
               {"is_included_column", MsType("bit")},
               {"is_descending_key", MsType("bit")}},
              MsIndexColumns}},
            {Dialect::SqlServer,
             {"SYS", "DATABASES"},
             {"tv_sys_sys_databases", {{"name", sys}, {"database_id", MsType("int")}}, MsDatabases}},
            {Dialect::SqlServer,
             {"DBO", "SYSDATABASES"},
             {"tv_sys_dbo_sysdatabases", {{"name", sys}, {"dbid", MsType("smallint")}}, MsDatabases}},
            {Dialect::Db2,
             {"SYSIBM", "SYSSCHEMATA"},
             {"tv_sys_sysibm_sysschemata", {{"NAME", v128}, {"OWNER", v128}, {"DEFINER", v128}}, Db2SysSchemata}},
            {Dialect::Db2,
             {"SYSCAT", "SCHEMATA"},
             {"tv_sys_syscat_schemata", {{"SCHEMANAME", v128}, {"OWNER", v128}, {"DEFINER", v128}}, Db2SysSchemata}},
            {Dialect::Db2,
             {"SYSIBM", "SYSDUMMY1"},
             {"tv_sys_sysibm_sysdummy1", {{"IBMREQD", Db2Type("CHAR", {"1"})}}, Db2Dummy}},
            {Dialect::Db2,
             {"SYSIBM", "SYSVERSIONS"},
             {"tv_sys_sysibm_sysversions",
              {{"VERSIONNUMBER", Db2Type("INTEGER")}, {"VERSION_TIMESTAMP", Db2Type("TIMESTAMP")}, {"AUTHID", v128}},
              Db2Versions}},
            {Dialect::Db2,
             {"SYSCAT", "TABLES"},
             {"tv_sys_syscat_tables",
              {{"TABSCHEMA", v128},
               {"TABNAME", v128},
               {"OWNER", v128},
               {"TYPE", Db2Type("CHAR", {"1"})},
               {"COLCOUNT", Db2Type("SMALLINT")},
               {"CARD", Db2Type("BIGINT")},
               {"TABLEID", Db2Type("SMALLINT")}},
              Db2Tables}},
            {Dialect::Db2,
             {"SYSCAT", "COLUMNS"},
             {"tv_sys_syscat_columns",
              {{"TABSCHEMA", v128},
               {"TABNAME", v128},
               {"COLNAME", v128},
               {"COLNO", Db2Type("SMALLINT")},
               {"TYPESCHEMA", v128},
               {"TYPENAME", v128},
               {"LENGTH", Db2Type("INTEGER")},
               {"SCALE", Db2Type("SMALLINT")},
               {"DEFAULT", Db2Type("VARCHAR", {"254"})},
               {"NULLS", Db2Type("CHAR", {"1"})},
               {"KEYSEQ", Db2Type("SMALLINT")},
               {"IDENTITY", Db2Type("CHAR", {"1"})},
               {"GENERATED", Db2Type("CHAR", {"1"})}},
              Db2Columns}},
            {Dialect::Db2,
             {"SYSCAT", "INDEXES"},
             {"tv_sys_syscat_indexes",
              {{"INDSCHEMA", v128},
               {"INDNAME", v128},
               {"TABSCHEMA", v128},
               {"TABNAME", v128},
               {"COLNAMES", Db2Type("VARCHAR", {"640"})},
               {"UNIQUERULE", Db2Type("CHAR", {"1"})}},
              Db2Indexes}},
            {Dialect::Db2,
             {"SYSTABLES"},
             {"tv_sys_systables",
              {{"TABLE_SCHEMA", v128}, {"TABLE_NAME", v128}, {"TABLE_TYPE", Db2Type("CHAR", {"1"})}},
              Db2SysTables}},
        };
        return list;
    }();
    return entries;
}

bool NameIs(const std::vector<std::string>& parts, const std::vector<std::string>& name) {
    // The part counts must match, then each part compares without case. For example, {"sys",
    // "tables"} matches {"SYS", "TABLES"}.
    if (parts.size() != name.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!SameText(parts[i], name[i])) return false;
    }
    return true;
}

}  // namespace

const SystemView* FindSystemView(Dialect dialect, const std::vector<std::string>& parts, const std::string& database) {
    std::vector<std::string> name = parts;
    // A three-part SQL Server name must start with master or the current database, and that part
    // is dropped. The database-list views are reachable only through master, and master reaches
    // only them. So master.sys.databases is found, while mydb.sys.databases and master.sys.tables
    // are not.
    if (dialect == Dialect::SqlServer && name.size() == 3) {
        const bool master = SameText(name[0], "master");
        if (!master && !SameText(name[0], database)) return nullptr;
        name.erase(name.begin());
        if (master != (NameIs(name, {"DBO", "SYSDATABASES"}) || NameIs(name, {"SYS", "DATABASES"}))) return nullptr;
    } else if (dialect == Dialect::SqlServer && NameIs(name, {"DBO", "SYSDATABASES"})) {
        return nullptr;  // only in master
    }
    for (const Entry& entry : Entries()) {
        // DB2 names of catalog views are upper case; SQL Server's compare without case.
        const bool same = dialect == Dialect::Db2 ? name == entry.name : NameIs(name, entry.name);
        if (entry.dialect == dialect && same) return &entry.view;
    }
    return nullptr;
}

const std::vector<std::string>& BuiltInSchemas(Dialect dialect) {
    // The order of these lists fixes the schema ids that AllSchemas and SchemaId derive, for
    // example dbo 1 and sys 4.
    static const std::vector<std::string> sqlServer = {"dbo",
                                                       "guest",
                                                       "INFORMATION_SCHEMA",
                                                       "sys",
                                                       "db_owner",
                                                       "db_accessadmin",
                                                       "db_securityadmin",
                                                       "db_ddladmin",
                                                       "db_backupoperator",
                                                       "db_datareader",
                                                       "db_datawriter",
                                                       "db_denydatareader",
                                                       "db_denydatawriter"};
    static const std::vector<std::string> db2 = {"NULLID",    "SQLJ",    "SYSCAT",    "SYSFUN",  "SYSIBM",
                                                 "SYSIBMADM", "SYSPROC", "SYSPUBLIC", "SYSSTAT", "SYSTOOLS"};
    return dialect == Dialect::SqlServer ? sqlServer : db2;
}

bool IsBuiltInSchema(Dialect dialect, std::string_view name) {
    // Matches by the dialect's name rules, the same as SchemaId, so AllSchemas never lists a
    // built-in schema twice.
    for (const std::string& schema : BuiltInSchemas(dialect)) {
        if (SameName(dialect, schema, name)) return true;
    }
    return false;
}

}  // namespace tabvane::test::emu
