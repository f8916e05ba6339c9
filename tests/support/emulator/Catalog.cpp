#include "support/emulator/Catalog.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "support/emulator/Sqlite.h"

namespace tabvane::test::emu {

bool SameName(Dialect dialect, std::string_view left, std::string_view right) {
    return dialect == Dialect::SqlServer ? SameText(left, right) : left == right;
}

std::string NormalizeName(Dialect dialect, const Name& name) {
    // Only DB2 changes a name: bare orders reads as ORDERS, a quoted name keeps its spelling.
    return dialect == Dialect::Db2 && !name.quoted ? UpperCase(name.text) : name.text;
}

std::string CatalogTable::SqliteName() const { return QuoteIdentifier(alias) + "." + QuoteIdentifier(name); }

const CatalogColumn* CatalogTable::FindColumn(Dialect dialect, std::string_view column) const {
    for (const CatalogColumn& candidate : columns) {
        if (SameName(dialect, candidate.name, column)) return &candidate;
    }
    return nullptr;
}

const CatalogSchema* Catalog::FindSchema(std::string_view name) const {
    for (const CatalogSchema& schema : schemas) {
        if (SameName(dialect, schema.name, name)) return &schema;
    }
    return nullptr;
}

const CatalogTable* Catalog::FindTable(std::string_view schema, std::string_view name) const {
    for (const CatalogTable& table : tables) {
        if (SameName(dialect, table.schema, schema) && SameName(dialect, table.name, name)) return &table;
    }
    return nullptr;
}

// IF NOT EXISTS lets the script run again on a database that has the tables; the NOCASE collations
// let the tbl and name lookups match regardless of ASCII case.
std::string SideTablesSql(const std::string& alias) {
    const std::string a = QuoteIdentifier(alias);
    return "CREATE TABLE IF NOT EXISTS " + a +
           ".__tv_tables (name TEXT PRIMARY KEY COLLATE NOCASE, number INTEGER, is_view INTEGER);"
           "CREATE TABLE IF NOT EXISTS " +
           a +
           ".__tv_columns (tbl TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, type_name TEXT, type_args TEXT, "
           "for_bit_data INTEGER, default_text TEXT, default_sql TEXT, identity INTEGER, identity_start INTEGER, "
           "identity_increment INTEGER, PRIMARY KEY (tbl, name));"
           "CREATE TABLE IF NOT EXISTS " +
           a +
           ".__tv_indexes (tbl TEXT COLLATE NOCASE, name TEXT, sqlite_name TEXT COLLATE NOCASE, is_unique INTEGER, "
           "is_primary INTEGER, number INTEGER);";
}

// Example: decimal(10,2) gives "10","2"; varchar(max) gives "max"; varchar(50) gives "50";
// timestamp, money and smallmoney get no arguments.
WrittenType WrittenTypeOf(const SqlType& type) {
    WrittenType written;
    written.name = type.name;
    written.forBitData = type.forBitData;
    switch (type.family) {
        case TypeFamily::FixedChar:
        case TypeFamily::VarChar:
        case TypeFamily::FixedBinary:
        case TypeFamily::VarBinary:
            if (type.name == "timestamp" || (type.name == "nvarchar" && type.length == 128 && !type.hasArguments)) {
                if (type.name == "nvarchar") written.args = {"128"};
                break;
            }
            written.args = {type.length == kUnlimited ? "max" : std::to_string(type.length)};
            break;
        case TypeFamily::Clob:
        case TypeFamily::Blob:
            // Only DB2's own LOB names get their length written; other LOB types are stored
            // without arguments.
            if (type.dialect == Dialect::Db2 && (type.name == "CLOB" || type.name == "DBCLOB" || type.name == "BLOB")) {
                written.args = {std::to_string(type.length)};
            }
            break;
        case TypeFamily::Decimal:
            if (type.name != "money" && type.name != "smallmoney") {
                written.args = {std::to_string(type.precision), std::to_string(type.scale)};
            }
            break;
        case TypeFamily::Float:
            if (type.name == "float") written.args = {std::to_string(type.precision)};
            break;
        case TypeFamily::Time:
        case TypeFamily::Timestamp:
        case TypeFamily::TimestampOffset:
            if (type.name == "datetime2" || type.name == "time" || type.name == "datetimeoffset" ||
                type.name == "TIMESTAMP") {
                written.args = {std::to_string(type.scale)};
            }
            break;
        default: break;
    }
    return written;
}

namespace {

// Holds all rows in memory; any step result other than SQLITE_ROW or SQLITE_DONE throws with
// SQLite's message and the SQL, so callers never get a partial list.
std::vector<std::vector<SqlValue>> Rows(sqlite3* db, const std::string& sql) {
    SqliteStatement statement(db, sql);
    std::vector<std::vector<SqlValue>> rows;
    int rc;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        std::vector<SqlValue> row;
        for (int i = 0; i < statement.ColumnCount(); ++i) row.push_back(statement.Column(i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) throw Error(std::string("SQLite: ") + sqlite3_errmsg(db) + " in: " + sql);
    return rows;
}

void LoadColumns(sqlite3* db, Dialect dialect, CatalogTable& table) {
    const std::string alias = QuoteLiteral(SqlValue::Text(table.alias));
    const std::string name = QuoteLiteral(SqlValue::Text(table.name));
    for (const auto& row : Rows(db, "SELECT cid, name, \"notnull\", pk FROM pragma_table_xinfo(" + name + ", " + alias +
                                        ") ORDER BY cid")) {
        CatalogColumn column;
        // cid counts from 0, ordinal from 1; pk is the column's 1-based place in the primary key
        // or 0, as keySequence expects.
        column.ordinal = static_cast<int>(row[0].integer) + 1;
        column.name = row[1].text;
        column.notNull = row[2].integer != 0;
        column.keySequence = static_cast<int>(row[3].integer);
        const auto side = Rows(db,
                               "SELECT type_name, type_args, for_bit_data, default_text, default_sql, identity, "
                               "identity_start, identity_increment FROM " +
                                   QuoteIdentifier(table.alias) + ".__tv_columns WHERE tbl = " + name +
                                   " AND name = " + QuoteLiteral(SqlValue::Text(column.name)));
        // Each column SQLite reports needs a side row, so a table made without the emulator fails
        // here instead of loading without a type.
        if (side.empty()) throw Error("The emulator's catalog has no type for " + table.name + "." + column.name + ".");
        const auto& s = side.front();
        column.written.name = s[0].text;
        // type_args holds the arguments joined with ",", so "10,2" splits back into two.
        if (!s[1].text.empty()) column.written.args = SplitText(s[1].text, ",");
        column.written.forBitData = s[2].integer != 0;
        column.type = ResolveType(dialect, column.written, TypeUse::Column);
        // A NULL default_text leaves defaultText unset, so no default is told apart from an empty
        // one.
        if (!s[3].IsNull()) column.defaultText = s[3].text;
        column.defaultSql = s[4].text;
        // The stored integer follows IdentityKind's order: 0 None, 1 Always, 2 ByDefault.
        column.identity = static_cast<IdentityKind>(s[5].integer);
        column.identityStart = s[6].integer;
        column.identityIncrement = s[7].integer;
        table.columns.push_back(std::move(column));
    }
}

void LoadIndexes(sqlite3* db, CatalogTable& table) {
    const std::string alias = QuoteLiteral(SqlValue::Text(table.alias));
    for (const auto& row :
         Rows(db, "SELECT name, sqlite_name, is_unique, is_primary, number FROM " + QuoteIdentifier(table.alias) +
                      ".__tv_indexes WHERE tbl = " + QuoteLiteral(SqlValue::Text(table.name)) + " ORDER BY number")) {
        CatalogIndex index;
        index.name = row[0].text;
        index.sqliteName = row[1].text;
        index.unique = row[2].integer != 0;
        index.primary = row[3].integer != 0;
        index.number = static_cast<int>(row[4].integer);
        for (const auto& column :
             Rows(db, "SELECT name FROM pragma_index_info(" + QuoteLiteral(SqlValue::Text(index.sqliteName)) + ", " +
                          alias + ") ORDER BY seqno")) {
            index.columns.push_back(column[0].text);
        }
        table.indexes.push_back(std::move(index));
    }
}

}  // namespace

Catalog LoadCatalog(sqlite3* db, Dialect dialect, const std::vector<CatalogSchema>& schemas) {
    Catalog catalog;
    catalog.dialect = dialect;
    catalog.schemas = schemas;
    // Tables come grouped in the order of schemas, each group in number order; an alias that is
    // not attached makes Rows throw.
    for (const CatalogSchema& schema : schemas) {
        for (const auto& row : Rows(db, "SELECT name, number, is_view FROM " + QuoteIdentifier(schema.alias) +
                                            ".__tv_tables ORDER BY number")) {
            CatalogTable table;
            table.schema = schema.name;
            table.alias = schema.alias;
            table.name = row[0].text;
            table.number = static_cast<int>(row[1].integer);
            table.view = row[2].integer != 0;
            LoadColumns(db, dialect, table);
            LoadIndexes(db, table);
            catalog.tables.push_back(std::move(table));
        }
    }
    return catalog;
}

}  // namespace tabvane::test::emu
