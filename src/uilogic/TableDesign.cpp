/*
 * Holds the create-table dialog's design: column and index rows loaded from a name=type list or a
 * table definition, checked in the dialog's order, and turned back into a definition. Both loaders
 * pass each name through AddUniqueColumn, which converts it with the creator and makes it unique
 * among the rows already loaded, so load order decides which of two clashing names gets a counter.
 * Validate returns the first problem with where to focus, and it may untick a LOB column's primary
 * key as it refuses it. BuildTableInfo only trims and normalises, so the checks must come from
 * Validate before it.
 */
#include "uilogic/TableDesign.h"

#include "platform/Text.h"
#include "schema/TableCreator.h"

#include <algorithm>
#include <cstdio>

namespace tabvane {
namespace {

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, so masking with 0xC0 and comparing to
// 0x80 finds every byte that is not the start of a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte position after the first count characters of UTF-8 text.
std::size_t CharsEnd(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    // Only lead bytes are counted; the loop stops on the lead byte of character number count
    // (0-based), so the bytes before it hold exactly count characters. Example: "aéb" is bytes a,
    // C3, A9, b; for count 2, a is 0, C3 is 1, A9 is skipped, b is 2 and stops the loop at byte 3.
    // Shorter text ends at its size.
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (IsContinuationByte(text[end])) continue;
        if (seen++ == count) break;
    }
    return end;
}

bool Taken(const std::vector<std::string>& names, const std::string& name) {
    // SameText makes the test ignore letter case, so "ID" counts as taking "id".
    return std::any_of(names.begin(), names.end(), [&](const std::string& used) { return SameText(used, name); });
}

// The number after "_" at the start of text; none when there is none.
std::optional<long long> CounterOf(const std::string& text) {
    // There must be a "_" and at least one more character for a counter to exist.
    if (text.size() < 2 || text[0] != '_') return std::nullopt;
    std::size_t end = 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Without a digit there is no counter; more than 15 digits are refused so that stoll cannot
    // overflow. Text after the digits is ignored: "_12x" gives 12.
    if (end == 1 || end - 1 > 15) return std::nullopt;
    return std::stoll(text.substr(1, end - 1));
}

std::string ThreeDigits(long long n) {
    char buffer[32];
    // %03lld pads to at least three digits, so 7 gives "007"; 1000 and above print in full.
    std::snprintf(buffer, sizeof buffer, "%03lld", n);
    return buffer;
}

std::size_t InsertPosition(int after, std::size_t size) {
    // An empty grid or a negative after puts the row at the top.
    if (size == 0 || after < 0) return 0;
    // An after past the end is clamped to the last row. Example: with 3 rows, after 7 gives min(7,
    // 2) + 1 = 3, an append; after 0 gives 1.
    return std::min(static_cast<std::size_t>(after), size - 1) + 1;
}

DesignProblem ColumnProblem(std::string message, std::size_t row, ColumnField field) {
    return {std::move(message), DesignProblem::Focus::ColumnCell, static_cast<int>(row), static_cast<int>(field)};
}

DesignProblem IndexProblem(std::string message, std::size_t row, IndexField field) {
    return {std::move(message), DesignProblem::Focus::IndexCell, static_cast<int>(row), static_cast<int>(field)};
}

}  // namespace

std::string UniqueGridName(const std::string& name, const std::vector<std::string>& taken, std::size_t limit) {
    std::string unique = name;
    // Four characters are kept free for "_" and three digits; a limit of 4 or less keeps none, so
    // the name becomes "_001" and so on.
    const std::size_t kept = limit > 4 ? limit - 4 : 0;
    // Each round cuts at kept characters and reads a counter from the cut-off tail. Example with
    // limit 10 (kept 6): "ORDERS_ID" taken gives "ORDERS_001" (tail "_ID" has no number); if that
    // is taken too, its tail "_001" gives "ORDERS_002".
    while (Taken(taken, unique)) {
        const std::size_t cut = CharsEnd(unique, kept);
        const std::optional<long long> counter = CounterOf(unique.substr(cut));
        unique = unique.substr(0, cut) + "_" + ThreeDigits(counter ? *counter + 1 : 1);
    }
    return unique;
}

void TableDesign::AddUniqueColumn(const TTableCreator& creator, const std::string& name, DesignColumn column) {
    std::vector<std::string> taken;
    // Only columns already in the grid count as taken, so an earlier row keeps its name and a
    // later duplicate gets the counter.
    for (const DesignColumn& loaded : columns) taken.push_back(loaded.name);
    column.name = UniqueGridName(creator.ConvertFieldName(name), taken, creator.MaxFieldNameLength());
    // The default type is filled in only when the given type is empty.
    if (column.type.empty()) column.type = creator.DefaultFieldType();
    columns.push_back(std::move(column));
}

void TableDesign::LoadFields(const TTableCreator& creator, const NameValueList& fields) {
    columns.clear();
    indexes.clear();
    for (std::size_t i = 0; i < fields.Count(); ++i) {
        DesignColumn column;
        // The entry's value is the type; AddUniqueColumn replaces an empty one with the creator's
        // default.
        column.type = fields.ValueAt(i);
        AddUniqueColumn(creator, fields.Name(i), std::move(column));
    }
}

void TableDesign::LoadTableInfo(const TTableCreator& creator, const TTableInfo& definition, Names names) {
    columns.clear();
    indexes.clear();
    for (const std::string& name : definition.FieldNames) {
        DesignColumn column;
        column.type = definition.FieldTypes.Value(name);
        column.defaultValue = definition.DefaultValues.Value(name);
        column.notNull = definition.NotNulls.Flag(name);
        column.primaryKey = definition.PrimaryKeys.Flag(name);
        column.autoIncrement = definition.Identities.Flag(name);
        // Stored names are kept exactly as they are, with no conversion and no uniqueness pass.
        if (names == Names::AsStored) {
            column.name = name;
            columns.push_back(std::move(column));
        } else {
            AddUniqueColumn(creator, name, std::move(column));
        }
    }
    for (std::size_t k = 0; k < definition.Indexes.Count(); ++k) {
        const std::string& name = definition.Indexes.Name(k);
        // The kind is looked up by the index's name; anything other than exactly "UNIQUE" becomes
        // "NON_UNIQUE".
        const std::string kind = definition.IndexKinds.Value(name);
        const std::string& indexColumns = definition.Indexes.ValueAt(k);
        // For a table to create, the whole comma-joined column list goes through ConvertName in
        // one call.
        indexes.push_back({name, names == Names::AsStored ? indexColumns : creator.ConvertName(indexColumns),
                           kind == "UNIQUE" ? kind : std::string("NON_UNIQUE")});
    }
}

std::optional<DesignProblem> TableDesign::Validate(const TTableCreator& creator, const std::string& tableName) {
    // A name of only spaces trims to empty and gets the "Please input" message rather than the
    // creator's check.
    const std::string table = Trim(tableName);
    if (table.empty()) return DesignProblem{"Please input Table Name", DesignProblem::Focus::TableName};
    // The creator returns empty text for an acceptable name, otherwise the message to show.
    if (std::string message = creator.CheckTableName(table); !message.empty()) {
        return DesignProblem{std::move(message), DesignProblem::Focus::TableName};
    }
    // A grid-wide problem leaves row and field at -1.
    if (columns.empty()) return DesignProblem{"No Field, Please add", DesignProblem::Focus::ColumnsGrid};
    if (auto problem = ValidateColumns(creator)) return problem;
    return ValidateIndexes(creator);
}

std::optional<DesignProblem> TableDesign::ValidateColumns(const TTableCreator& creator) {
    // Each row is checked fully before the next, so the problem is the first failing check of the
    // first bad row; messages number rows from 1 while the problem's row is 0-based.
    for (std::size_t r = 0; r < columns.size(); ++r) {
        const std::string row = std::to_string(r + 1);
        const std::string name = Trim(columns[r].name);
        const std::string type = Trim(columns[r].type);
        if (name.empty()) return ColumnProblem("Please input Field Name, Row: " + row, r, ColumnField::Name);
        if (std::string message = creator.CheckFieldName(name); !message.empty()) {
            return ColumnProblem(message + " Row: " + row, r, ColumnField::Name);
        }
        if (type.empty()) return ColumnProblem("Please select Data Type, Row: " + row, r, ColumnField::Type);
        if (columns[r].primaryKey && creator.IsLobType(type)) {
            // The flag is cleared before returning, so the grid shows it unticked and the next
            // Validate passes this row's check.
            columns[r].primaryKey = false;
            return ColumnProblem("can not set primary key to data type " + type, r, ColumnField::PrimaryKey);
        }
        // Trimmed names are compared exactly, letter case included, and only with earlier rows, so
        // the later row of a pair is reported: "id" in rows 1 and 3 gives row index 2 and "at row
        // 1 and row 3".
        for (std::size_t j = 0; j < r; ++j) {
            if (Trim(columns[j].name) == name) {
                return ColumnProblem("Duplicate column name \"" + name + "\" at row " + std::to_string(j + 1) +
                                         " and row " + row,
                                     r, ColumnField::Name);
            }
        }
    }
    return std::nullopt;
}

std::optional<DesignProblem> TableDesign::ValidateIndexes(const TTableCreator& creator) const {
    for (std::size_t r = 0; r < indexes.size(); ++r) {
        const std::string row = std::to_string(r + 1);
        const std::string name = Trim(indexes[r].name);
        if (name.empty()) return IndexProblem("Please input Index Name, Row: " + row, r, IndexField::Name);
        if (std::string message = creator.CheckIndexName(name); !message.empty()) {
            return IndexProblem(message + " Row: " + row, r, IndexField::Name);
        }
        // Only emptiness of the columns text is checked; its names are not matched against the
        // column grid here.
        if (Trim(indexes[r].columns).empty()) {
            return IndexProblem("Please input Columns, Row: " + row, r, IndexField::Columns);
        }
        // As for columns, the later of two equal trimmed names is the one reported.
        for (std::size_t j = 0; j < r; ++j) {
            if (Trim(indexes[j].name) == name) {
                return IndexProblem("Duplicate index name \"" + name + "\" at row " + std::to_string(j + 1) +
                                        " and row " + row,
                                    r, IndexField::Name);
            }
        }
    }
    return std::nullopt;
}

TTableInfo TableDesign::BuildTableInfo(const std::string& schema, const std::string& tableName) const {
    TTableInfo info;
    info.SchemaName = schema;
    info.TableName = Trim(tableName);
    // Every row is taken as it is, with no check, so empty or duplicate names reach the definition
    // unless Validate refused them first.
    for (const DesignColumn& column : columns) {
        const std::string name = Trim(column.name);
        info.FieldNames.push_back(name);
        info.FieldTypes.Set(name, Trim(column.type));
        info.NotNulls.SetFlag(name, column.notNull);
        info.PrimaryKeys.SetFlag(name, column.primaryKey);
        info.Identities.SetFlag(name, column.autoIncrement);
        info.DefaultValues.Set(name, Trim(column.defaultValue));
    }
    for (const DesignIndex& index : indexes) {
        const std::string name = Trim(index.name);
        info.Indexes.Set(name, Trim(index.columns));
        // Any kind other than "UNIQUE" is written as "NON_UNIQUE".
        info.IndexKinds.Set(name, index.kind == "UNIQUE" ? "UNIQUE" : "NON_UNIQUE");
    }
    return info;
}

void TableDesign::SetNotNull(std::size_t row, bool notNull) {
    // at throws std::out_of_range for a row past the end.
    DesignColumn& column = columns.at(row);
    column.notNull = notNull;
    // Setting Not Null changes nothing else; only clearing it also clears Primary Key and Auto
    // Increment, so neither stays on a nullable column.
    if (notNull) return;
    column.primaryKey = false;
    column.autoIncrement = false;
}

std::size_t TableDesign::InsertColumn(int after) {
    const std::size_t at = InsertPosition(after, columns.size());
    // The new row is empty, with kind "NON_UNIQUE" for an index; the returned position lets the
    // dialog select it.
    columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), DesignColumn{});
    return at;
}

std::size_t TableDesign::InsertIndex(int after) {
    const std::size_t at = InsertPosition(after, indexes.size());
    indexes.insert(indexes.begin() + static_cast<std::ptrdiff_t>(at), DesignIndex{});
    return at;
}

}  // namespace tabvane
