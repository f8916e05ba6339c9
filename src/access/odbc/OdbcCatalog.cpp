/*
 * Answers metadata requests for tables, columns, indexes and index columns. It calls the ODBC wide
 * catalog functions on one statement and reshapes their result sets into MetadataTable rows with
 * fixed column names. Each kind accepts a fixed set of filter names. Filter values are taken as
 * exact names, with surrounding double quotes removed. They go to the driver as escaped search
 * patterns where the function takes patterns, and as plain names for SQLStatistics. Every fetched
 * row is then compared exactly with the schema, table, column and index filters. So the rows
 * returned match those filters exactly even if the driver reads "_" or "%" as wildcards or offers
 * no search escape.
 */
#include "access/odbc/OdbcCatalog.h"

#include "access/odbc/OdbcHandle.h"
#include "access/odbc/OdbcStatement.h"
#include "access/odbc/OdbcTypes.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <initializer_list>
#include <optional>
#include <set>

namespace tabvane {
namespace {

using Row = std::vector<std::optional<std::string>>;

// 0-based columns of the catalog functions' results.
enum TablesColumn { kTableCatalog = 0, kTableSchema = 1, kTableName = 2, kTableType = 3 };
// These are 0-based positions in the ODBC SQLColumns result, e.g. DATA_TYPE is column 5 in ODBC's
// 1-based numbering. Positions 0 to 2 (catalog, schema, table) come from TablesColumn and are
// shared by every catalog result.
enum ColumnsColumn {
    kColumnName = 3, kDataType = 4, kTypeName = 5, kColumnSize = 6, kDecimalDigits = 8, kNumPrecRadix = 9,
    kNullable = 10, kColumnDefault = 12, kOrdinalPosition = 16
};
enum StatisticsColumn {
    kNonUnique = 3, kIndexName = 5, kStatisticsType = 6, kIndexPosition = 7, kIndexColumn = 8, kAscOrDesc = 9
};

// A filter value as an exact name: without its double quotes.
std::string ExactName(const std::string& value) {
    // Example: "\"My\"\"Tab\"" becomes My"Tab. An unquoted value is kept as typed, letter case
    // included, since the row check compares exactly.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return ReplaceAll(std::string_view(value).substr(1, value.size() - 2), "\"\"", "\"");
    }
    return value;
}

// Filter names match regardless of letter case; the first name not in the list throws.
void CheckFilters(const std::string& kind, const OptionMap& filters, std::initializer_list<const char*> known) {
    for (const auto& [name, value] : filters) {
        bool found = false;
        for (const char* allowed : known) found = found || SameText(name, allowed);
        if (!found) throw Error("The metadata kind \"" + kind + "\" has no filter \"" + name + "\".");
    }
}

// The exact name of a filter; none when it is absent or empty.
std::optional<std::string> Filter(const OptionMap& filters, const char* name) {
    const auto found = filters.find(name);
    if (found == filters.end()) return std::nullopt;
    std::string value = ExactName(found->second);
    // An empty value counts as no filter, and that includes "\"\"", which ExactName reduces to
    // empty.
    if (value.empty()) return std::nullopt;
    return value;
}

// Text arguments of the wide catalog functions; null stands for "any".
class Argument {
public:
    // An absent text, or one whose wide form comes out empty, leaves the buffer empty. Data then
    // returns null and Length 0.
    explicit Argument(const std::optional<std::string>& text) {
        if (text) text_ = ToSqlWide(*text);
    }
    SQLWCHAR* Data() { return text_.empty() ? nullptr : text_.data(); }
    SQLSMALLINT Length() const { return text_.empty() ? 0 : SQL_NTS; }

private:
    std::vector<SQLWCHAR> text_;
};

// A column index beyond the result's columns yields none, just as a NULL cell does, rather than
// failing.
std::optional<std::string> Cell(OdbcStatement& statement, int column) {
    if (column >= static_cast<int>(statement.Columns().size()) || statement.IsNull(column)) return std::nullopt;
    return statement.Text(column);
}

bool Matches(const std::optional<std::string>& filter, const std::optional<std::string>& value) {
    // No filter matches every row. A filter never matches a NULL value, and the comparison is
    // exact, letter case included.
    return !filter || (value && *value == *filter);
}

bool IsCharacterOrBinaryType(int type) {
    switch (type) {
        case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR: case SQL_WCHAR: case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR: case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        case kSqlDb2Graphic: case kSqlDb2VarGraphic: case kSqlDb2LongVarGraphic: case kSqlDb2Clob:
        case kSqlDb2DbClob: case kSqlDb2Blob:
            return true;
        default:
            return false;
    }
}

// These types report a length of "-1" in ReadColumns whatever COLUMN_SIZE says.
bool IsLongType(int type) {
    return type == SQL_LONGVARCHAR || type == SQL_WLONGVARCHAR || type == SQL_LONGVARBINARY ||
           type == kSqlDb2LongVarGraphic;
}

// Missing text, non-numeric text and out-of-range numbers all give 0. Text with trailing
// characters yields its leading number, so "12abc" gives 12.
int ToInt(const std::optional<std::string>& text) {
    try {
        return text ? std::stoi(*text) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

MetadataTable OdbcCatalog::Read(const std::string& kind, const OptionMap& filters) {
    if (SameText(kind, "Tables")) return ReadTables(filters);
    if (SameText(kind, "Columns")) return ReadColumns(filters);
    if (SameText(kind, "Indexes")) return ReadIndexes(filters, false);
    if (SameText(kind, "IndexColumns")) return ReadIndexes(filters, true);
    throw Error("Unknown metadata kind \"" + kind + "\".");
}

std::string OdbcCatalog::Pattern(const std::string& name) const {
    // Without an escape the raw name may match extra rows through "_" or "%". The Matches checks
    // after each fetch drop them.
    if (searchEscape_.empty()) return name;  // the exact comparison below still holds
    std::string pattern;
    for (const char c : name) {
        // A character equal to the escape's first character is escaped too. Example: with escape
        // "\\", "A_B" becomes "A\\_B" and "A\\B" becomes "A\\\\B".
        if (c == '_' || c == '%' || searchEscape_.find(c) == 0) pattern += searchEscape_;
        pattern += c;
    }
    return pattern;
}

std::optional<std::string> OdbcCatalog::PatternOf(const std::optional<std::string>& name) const {
    if (!name) return std::nullopt;
    return Pattern(*name);
}

MetadataTable OdbcCatalog::ReadTables(const OptionMap& filters) {
    CheckFilters("Tables", filters, {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"});
    const auto schema = Filter(filters, "TABLE_SCHEMA");
    const auto table = Filter(filters, "TABLE_NAME");
    // The Argument buffers are locals, so they live through the RunCatalogFunction call that reads
    // them through the lambda. Without catalogs, TABLE_CATALOG is accepted but neither passed to
    // the driver nor checked on rows.
    Argument catalogArgument(hasCatalogs_ ? Filter(filters, "TABLE_CATALOG") : std::nullopt);
    Argument schemaArgument(PatternOf(schema));
    Argument tableArgument(PatternOf(table));
    // The type filter goes to the driver as given, not as a pattern, and is not checked again on
    // the fetched rows.
    Argument typeArgument(Filter(filters, "TABLE_TYPE"));
    MetadataTable result;
    result.columns = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"};
    const bool rows = statement_.RunCatalogFunction(
        [&](SQLHSTMT handle) {
            return SQLTablesW(handle, catalogArgument.Data(), catalogArgument.Length(), schemaArgument.Data(),
                              schemaArgument.Length(), tableArgument.Data(), tableArgument.Length(), typeArgument.Data(),
                              typeArgument.Length());
        },
        "SQLTables");
    while (rows && statement_.Fetch()) {
        Row row{Cell(statement_, kTableCatalog), Cell(statement_, kTableSchema), Cell(statement_, kTableName),
                Cell(statement_, kTableType)};
        // This exact check removes rows that the pattern matched only loosely, e.g. "AXB" returned
        // for "A_B" when no escape is known.
        if (Matches(schema, row[1]) && Matches(table, row[2])) result.rows.push_back(std::move(row));
    }
    return result;
}

MetadataTable OdbcCatalog::ReadColumns(const OptionMap& filters) {
    CheckFilters("Columns", filters, {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME"});
    const auto schema = Filter(filters, "TABLE_SCHEMA");
    const auto table = Filter(filters, "TABLE_NAME");
    const auto column = Filter(filters, "COLUMN_NAME");
    Argument catalogArgument(hasCatalogs_ ? Filter(filters, "TABLE_CATALOG") : std::nullopt);
    Argument schemaArgument(PatternOf(schema));
    Argument tableArgument(PatternOf(table));
    Argument columnArgument(PatternOf(column));
    MetadataTable result;
    result.columns = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME", "COLUMN_POSITION", "DATA_TYPE",
                      "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE", "NULLABLE", "DEFAULT_VALUE"};
    const bool rows = statement_.RunCatalogFunction(
        [&](SQLHSTMT handle) {
            return SQLColumnsW(handle, catalogArgument.Data(), catalogArgument.Length(), schemaArgument.Data(),
                               schemaArgument.Length(), tableArgument.Data(), tableArgument.Length(),
                               columnArgument.Data(), columnArgument.Length());
        },
        "SQLColumns");
    while (rows && statement_.Fetch()) {
        const auto schemaName = Cell(statement_, kTableSchema);
        const auto tableName = Cell(statement_, kTableName);
        const auto columnName = Cell(statement_, kColumnName);
        if (!Matches(schema, schemaName) || !Matches(table, tableName) || !Matches(column, columnName)) continue;
        const int type = ToInt(Cell(statement_, kDataType));
        std::string typeName = Cell(statement_, kTypeName).value_or("");
        // Example: "int identity" becomes "int". The suffix " identity" is 9 characters and is
        // found regardless of letter case.
        if (EndsWith(LowerCase(typeName), " identity")) typeName.resize(typeName.size() - 9);
        const auto size = Cell(statement_, kColumnSize);
        std::optional<std::string> length;
        // Only character and binary types get a DATA_LENGTH. It is "-1" when the size is missing,
        // the type is long, or IsUnlimitedSize accepts the size, which is first clamped at 0.
        // Every other type gets NULL.
        if (IsCharacterOrBinaryType(type)) {
            const bool unlimited =
                !size || IsLongType(type) || IsUnlimitedSize(static_cast<SQLULEN>(std::max(ToInt(size), 0)));
            length = unlimited ? "-1" : *size;
        }
        // A non-NULL NUM_PREC_RADIX decides whether COLUMN_SIZE also goes out as DATA_PRECISION.
        const bool isNumber = Cell(statement_, kNumPrecRadix).has_value();
        // NULLABLE becomes "0" only for SQL_NO_NULLS; SQL_NULLABLE_UNKNOWN and a missing cell both
        // give "1".
        result.rows.push_back(Row{Cell(statement_, kTableCatalog), schemaName, tableName, columnName,
                                  Cell(statement_, kOrdinalPosition), typeName, length,
                                  isNumber ? size : std::nullopt, Cell(statement_, kDecimalDigits),
                                  std::string(ToInt(Cell(statement_, kNullable)) == SQL_NO_NULLS ? "0" : "1"),
                                  Cell(statement_, kColumnDefault)});
    }
    return result;
}

MetadataTable OdbcCatalog::ReadIndexes(const OptionMap& filters, bool withColumns) {
    const char* kind = withColumns ? "IndexColumns" : "Indexes";
    CheckFilters(kind, filters, {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "INDEX_NAME"});
    const auto schema = Filter(filters, "TABLE_SCHEMA");
    const auto table = Filter(filters, "TABLE_NAME");
    const auto index = Filter(filters, "INDEX_NAME");
    // Without TABLE_NAME this throws before any driver call is made.
    if (!table) throw Error("The metadata kind \"" + std::string(kind) + "\" needs the filter TABLE_NAME.");
    // SQLStatistics takes plain names, not patterns.
    Argument catalogArgument(hasCatalogs_ ? Filter(filters, "TABLE_CATALOG") : std::nullopt);
    // These plain names are not escaped, and the row checks below still compare them exactly.
    Argument schemaArgument(schema);
    Argument tableArgument(table);
    MetadataTable result;
    result.columns = withColumns ? std::vector<std::string>{"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "INDEX_NAME",
                                                            "COLUMN_NAME", "COLUMN_POSITION", "SORT_ORDER"}
                                 : std::vector<std::string>{"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "INDEX_NAME",
                                                            "UNIQUE"};
    const bool rows = statement_.RunCatalogFunction(
        [&](SQLHSTMT handle) {
            return SQLStatisticsW(handle, catalogArgument.Data(), catalogArgument.Length(), schemaArgument.Data(),
                                  schemaArgument.Length(), tableArgument.Data(), tableArgument.Length(), SQL_INDEX_ALL,
                                  SQL_QUICK);
        },
        "SQLStatistics");
    // SQLStatistics returns one row per index column. In Indexes mode this set, keyed by index
    // name alone, keeps only the first row of each index.
    std::set<std::string> listed;
    while (rows && statement_.Fetch()) {
        const auto indexName = Cell(statement_, kIndexName);
        // The table's statistics row names no index.
        if (!indexName || ToInt(Cell(statement_, kStatisticsType)) == SQL_TABLE_STAT) continue;
        const auto schemaName = Cell(statement_, kTableSchema);
        const auto tableName = Cell(statement_, kTableName);
        if (!Matches(schema, schemaName) || !Matches(table, tableName) || !Matches(index, indexName)) continue;
        if (withColumns) {
            const auto order = Cell(statement_, kAscOrDesc);
            // SORT_ORDER is "DESC" only for "D" in any letter case. "A" or a NULL cell gives
            // "ASC".
            result.rows.push_back(Row{Cell(statement_, kTableCatalog), schemaName, tableName, indexName,
                                      Cell(statement_, kIndexColumn), Cell(statement_, kIndexPosition),
                                      std::string(order && SameText(*order, "D") ? "DESC" : "ASC")});
        } else if (listed.insert(*indexName).second) {
            // NON_UNIQUE equal to SQL_FALSE means unique. A NULL cell also reads as 0 through
            // ToInt and so is reported as "True".
            const bool unique = ToInt(Cell(statement_, kNonUnique)) == SQL_FALSE;
            result.rows.push_back(Row{Cell(statement_, kTableCatalog), schemaName, tableName, indexName,
                                      std::string(unique ? "True" : "False")});
        }
    }
    return result;
}

}  // namespace tabvane
