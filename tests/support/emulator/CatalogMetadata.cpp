/*
 * Answers the access layer's metadata reads from a loaded Catalog. ReadCatalogMetadata picks the
 * result columns and allowed filter names from the kind, compared caselessly, then Filters checks
 * the filter names and matches values exactly. Tables are walked in SortedTables order, each
 * contributing rows that start with catalog, schema and table name, followed by the kind's own
 * cells.
 */
#include "support/emulator/CatalogMetadata.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>

namespace tabvane::test::emu {
namespace {

using Row = std::vector<std::optional<std::string>>;

class Filters {
public:
    // Keeps a reference to the caller's map, so it must not outlive it; throws on the first filter
    // name, compared caselessly, that the kind does not allow.
    Filters(const OptionMap& filters, const std::vector<const char*>& allowed, const std::string& kind)
        : filters_(filters) {
        for (const auto& [name, value] : filters) {
            bool known = false;
            for (const char* candidate : allowed) known = known || SameText(name, candidate);
            if (!known) throw Error("The metadata kind \"" + kind + "\" has no filter \"" + name + "\".");
        }
    }

    // The exact name a filter asks for: without double quotes ("" in them
    // stands for one); none when absent or empty.
    std::optional<std::string> Exact(const char* filter) const {
        const auto found = filters_.find(filter);
        if (found == filters_.end()) return std::nullopt;
        std::string value = found->second;
        // Example: "\"Orders\"" asks for Orders; "\"\"" dequotes to "" and so counts as no filter.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = Dequote(value, '"');
        if (value.empty()) return std::nullopt;
        return value;
    }

    bool Matches(const char* filter, const std::string& value) const {
        const auto wanted = Exact(filter);
        // An absent filter matches everything; otherwise the comparison is case-sensitive on both
        // dialects.
        return !wanted || *wanted == value;
    }

    bool TypeMatches(const std::string& type) const {
        const auto found = filters_.find("TABLE_TYPE");
        if (found == filters_.end() || found->second.empty()) return true;
        // Example: "'TABLE', 'VIEW'" splits at ",", each entry trimmed, stripped of single quotes
        // and compared caselessly.
        for (const std::string& wanted : SplitText(found->second, ",")) {
            if (SameText(Dequote(Trim(wanted), '\''), type)) return true;
        }
        return false;
    }

private:
    const OptionMap& filters_;
};

std::vector<const CatalogTable*> SortedTables(const Catalog& catalog) {
    std::vector<const CatalogTable*> tables;
    for (const CatalogTable& table : catalog.tables) tables.push_back(&table);
    const bool caseless = catalog.dialect == Dialect::SqlServer;
    // On SQL Server the key is lower-cased so Orders and orders sort together; stable_sort keeps
    // catalog order among equal keys. The pointers hold only while catalog.tables is unchanged.
    std::stable_sort(tables.begin(), tables.end(), [caseless](const CatalogTable* a, const CatalogTable* b) {
        const auto key = [caseless](const CatalogTable* t) {
            return caseless ? std::make_pair(LowerCase(t->schema), LowerCase(t->name))
                            : std::make_pair(t->schema, t->name);
        };
        return key(a) < key(b);
    });
    return tables;
}

// Turns the sentinel into a null cell: a length of -2 gives none, while -1 for MAX stays "-1".
std::optional<std::string> Number(std::int64_t value, std::int64_t none) {
    if (value == none) return std::nullopt;
    return std::to_string(value);
}

}  // namespace

MetadataTable ReadCatalogMetadata(const Catalog& catalog, const ServerFacts& facts, const std::string& kind,
                                  const OptionMap& filters) {
    enum class What { Tables, Columns, Indexes, IndexColumns };
    What what;
    MetadataTable result;
    result.columns = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"};
    // This default list serves Indexes and IndexColumns, so COLUMN_NAME is refused for them.
    std::vector<const char*> allowed = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "INDEX_NAME"};
    if (SameText(kind, "Tables")) {
        what = What::Tables;
        allowed = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"};
        result.columns.push_back("TABLE_TYPE");
    } else if (SameText(kind, "Columns")) {
        what = What::Columns;
        allowed = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME"};
        for (const char* column : {"COLUMN_NAME", "COLUMN_POSITION", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION",
                                   "DATA_SCALE", "NULLABLE", "DEFAULT_VALUE"}) {
            result.columns.push_back(column);
        }
    } else if (SameText(kind, "Indexes")) {
        what = What::Indexes;
        result.columns.insert(result.columns.end(), {"INDEX_NAME", "UNIQUE"});
    } else if (SameText(kind, "IndexColumns")) {
        what = What::IndexColumns;
        result.columns.insert(result.columns.end(), {"INDEX_NAME", "COLUMN_NAME", "COLUMN_POSITION", "SORT_ORDER"});
    } else {
        throw Error("Unknown metadata kind \"" + kind + "\".");
    }
    const Filters filter(filters, allowed, kind);
    // Runs after the names are checked, so an unknown filter is reported first; a TABLE_NAME of ""
    // or "\"\"" counts as missing.
    if ((what == What::Indexes || what == What::IndexColumns) && !filter.Exact("TABLE_NAME")) {
        throw Error("The metadata kind \"" + kind + "\" needs the filter TABLE_NAME.");
    }
    // DB2 has no catalogs: its catalog column is empty and the filter reaches nothing.
    const bool catalogs = catalog.dialect == Dialect::SqlServer;
    // A catalog mismatch gives the columns with no rows; on DB2 TABLE_CATALOG is accepted but
    // never compared, and its cell is null.
    if (catalogs && !filter.Matches("TABLE_CATALOG", facts.databaseName)) return result;
    const std::optional<std::string> catalogName =
        catalogs ? std::optional<std::string>(facts.databaseName) : std::nullopt;

    for (const CatalogTable* table : SortedTables(catalog)) {
        if (!filter.Matches("TABLE_SCHEMA", table->schema) || !filter.Matches("TABLE_NAME", table->name)) continue;
        const Row head = {catalogName, table->schema, table->name};
        const auto add = [&](Row tail) {
            Row row = head;
            row.insert(row.end(), tail.begin(), tail.end());
            result.rows.push_back(std::move(row));
        };
        switch (what) {
            case What::Tables: {
                const std::string type = table->view ? "VIEW" : "TABLE";
                if (filter.TypeMatches(type)) add({type});
                break;
            }
            case What::Columns:
                for (const CatalogColumn& column : table->columns) {
                    if (!filter.Matches("COLUMN_NAME", column.name)) continue;
                    const SqlType& type = column.type;
                    // NULLABLE is "0" for NOT NULL columns; a column without a default gives a
                    // null DEFAULT_VALUE.
                    add({column.name, std::to_string(column.ordinal), OdbcTypeName(type),
                         Number(MetadataLength(type), -2), Number(CatalogPrecision(type), -1),
                         Number(MetadataScale(type), -1), column.notNull ? "0" : "1", column.defaultText});
                }
                break;
            case What::Indexes:
            case What::IndexColumns:
                for (const CatalogIndex& index : table->indexes) {
                    if (!filter.Matches("INDEX_NAME", index.name)) continue;
                    if (what == What::Indexes) {
                        add({index.name, index.unique ? "True" : "False"});
                        continue;
                    }
                    // Positions count from 1 in the index's column order, and SORT_ORDER is always
                    // "ASC".
                    for (std::size_t i = 0; i < index.columns.size(); ++i) {
                        add({index.name, index.columns[i], std::to_string(i + 1), "ASC"});
                    }
                }
                break;
        }
    }
    return result;
}

}  // namespace tabvane::test::emu
