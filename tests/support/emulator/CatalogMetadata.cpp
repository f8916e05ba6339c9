#include "support/emulator/CatalogMetadata.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>
#include <set>

namespace tabvane::test::emu {
namespace {

using Row = std::vector<std::optional<std::string>>;

class Filters {
public:
    Filters(const Catalog& catalog, const OptionMap& filters, const std::set<std::string>& allowed,
            const std::string& kind)
        : dialect_(catalog.dialect), filters_(filters) {
        for (const auto& [name, value] : filters) {
            if (!allowed.count(UpperCase(name))) {
                throw Error("The " + EmulatorNameOf(dialect_) + " has no filter \"" + name + "\" for metadata \"" +
                            kind + "\".");
            }
        }
    }

    bool Matches(const std::string& filter, const std::string& value) const {
        const auto found = filters_.find(filter);
        if (found == filters_.end() || found->second.empty()) return true;
        const std::string& wanted = found->second;
        if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"') return Dequote(wanted, '"') == value;
        return SameName(dialect_, wanted, value);
    }

    bool TypeMatches(const std::string& type) const {
        const auto found = filters_.find("TABLE_TYPE");
        if (found == filters_.end() || found->second.empty()) return true;
        for (const std::string& wanted : SplitText(found->second, ",")) {
            if (SameText(Dequote(Trim(wanted), '\''), type)) return true;
        }
        return false;
    }

private:
    Dialect dialect_;
    const OptionMap& filters_;
};

std::vector<const CatalogTable*> SortedTables(const Catalog& catalog) {
    std::vector<const CatalogTable*> tables;
    for (const CatalogTable& table : catalog.tables) tables.push_back(&table);
    const bool caseless = catalog.dialect == Dialect::SqlServer;
    std::stable_sort(tables.begin(), tables.end(), [caseless](const CatalogTable* a, const CatalogTable* b) {
        const auto key = [caseless](const CatalogTable* t) {
            return caseless ? std::make_pair(LowerCase(t->schema), LowerCase(t->name))
                            : std::make_pair(t->schema, t->name);
        };
        return key(a) < key(b);
    });
    return tables;
}

std::optional<std::string> Number(std::int64_t value, std::int64_t none) {
    if (value == none) return std::nullopt;
    return std::to_string(value);
}

}  // namespace

MetadataTable ReadCatalogMetadata(const Catalog& catalog, const ServerFacts& facts, const std::string& kind,
                                  const OptionMap& filters) {
    const std::set<std::string> common = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"};
    std::set<std::string> allowed = common;
    MetadataTable result;
    result.columns = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME"};
    if (SameText(kind, "Tables")) {
        allowed.insert("TABLE_TYPE");
        result.columns.push_back("TABLE_TYPE");
    } else if (SameText(kind, "Columns")) {
        allowed.insert("COLUMN_NAME");
        for (const char* column : {"COLUMN_NAME", "COLUMN_POSITION", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION",
                                   "DATA_SCALE", "NULLABLE", "DEFAULT_VALUE"}) {
            result.columns.push_back(column);
        }
    } else if (SameText(kind, "Indexes")) {
        allowed.insert("INDEX_NAME");
        result.columns.insert(result.columns.end(), {"INDEX_NAME", "UNIQUE"});
    } else if (SameText(kind, "IndexColumns")) {
        allowed.insert({"INDEX_NAME", "COLUMN_NAME"});
        result.columns.insert(result.columns.end(), {"INDEX_NAME", "COLUMN_NAME", "COLUMN_POSITION", "SORT_ORDER"});
    } else {
        throw Error("The " + EmulatorNameOf(catalog.dialect) + " has no metadata kind \"" + kind + "\".");
    }
    const Filters filter(catalog, filters, allowed, kind);
    if (!filter.Matches("TABLE_CATALOG", facts.databaseName)) return result;

    for (const CatalogTable* table : SortedTables(catalog)) {
        if (!filter.Matches("TABLE_SCHEMA", table->schema) || !filter.Matches("TABLE_NAME", table->name)) continue;
        const Row head = {facts.databaseName, table->schema, table->name};
        const auto add = [&](Row tail) {
            Row row = head;
            row.insert(row.end(), tail.begin(), tail.end());
            result.rows.push_back(std::move(row));
        };
        if (SameText(kind, "Tables")) {
            const std::string type = table->view ? "VIEW" : "TABLE";
            if (filter.TypeMatches(type)) add({type});
        } else if (SameText(kind, "Columns")) {
            for (const CatalogColumn& column : table->columns) {
                if (!filter.Matches("COLUMN_NAME", column.name)) continue;
                const SqlType& type = column.type;
                add({column.name, std::to_string(column.ordinal),
                     OdbcTypeName(type, column.identity != IdentityKind::None), Number(CatalogLength(type), -2),
                     Number(CatalogPrecision(type), -1), Number(CatalogScale(type), -1), column.notNull ? "0" : "1",
                     column.defaultText});
            }
        } else {
            for (const CatalogIndex& index : table->indexes) {
                if (!filter.Matches("INDEX_NAME", index.name)) continue;
                if (SameText(kind, "Indexes")) {
                    add({index.name, index.unique ? "True" : "False"});
                    continue;
                }
                for (std::size_t i = 0; i < index.columns.size(); ++i) {
                    if (filter.Matches("COLUMN_NAME", index.columns[i])) {
                        add({index.name, index.columns[i], std::to_string(i + 1), "ASC"});
                    }
                }
            }
        }
    }
    return result;
}

}  // namespace tabvane::test::emu
