#pragma once

#include "db/TableInfo.h"
#include "log/NameValueList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// No Qt here: the rows of the create-table dialog and its rules, tested
// without widgets.
namespace tabvane {

class TTableCreator;

// One row of the "Columns" grid.
struct DesignColumn {
    std::string name;
    std::string type;
    std::string defaultValue;
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
};

// One row of the "Indexes" grid.
struct DesignIndex {
    std::string name;
    std::string columns;  // column names joined by ","
    std::string kind = "NON_UNIQUE";  // "UNIQUE" or "NON_UNIQUE"
};

// The grids' columns, in their order on screen.
enum class ColumnField { Name, Type, Default, NotNull, PrimaryKey, AutoIncrement };
enum class IndexField { Name, Columns, Kind };

// Where a refused design sends the user.
struct DesignProblem {
    enum class Focus { TableName, ColumnsGrid, ColumnCell, IndexCell };
    std::string message;
    Focus focus = Focus::TableName;
    int row = -1;     // the grid row (0-based) of a cell
    int field = -1;   // the ColumnField or IndexField of a cell
};

// A name made unique among the names taken (without regard to letter
// case): while it is taken it becomes its first (limit - 4) characters +
// "_" + a three-digit counter: 001, or, when the characters cut off begin
// with "_" and a number, that number + 1.
std::string UniqueGridName(const std::string& name, const std::vector<std::string>& taken, std::size_t limit);

// The design of a table in the create-table dialog: its column and index
// rows, loaded from a name=type list or a table definition, checked and
// turned back into a definition for the table creator.
class TableDesign {
public:
    std::vector<DesignColumn> columns;
    std::vector<DesignIndex> indexes;

    // Both grids emptied, then one column per entry: the creator's
    // ConvertFieldName of the name, made unique; the type, or the
    // creator's default type when empty; no default, no flags.
    void LoadFields(const TTableCreator& creator, const NameValueList& fields);
    // How a definition's names are shown: made into names for a table to
    // create (as LoadFields makes them), or as a table that exists has
    // them (its names are used quoted, exactly as stored).
    enum class Names { ToCreate, AsStored };
    // Both grids emptied, then a row per column of the definition (its
    // name, type, default and flags) and a row per index (its name, its
    // columns, the creator's ConvertName of them for a table to create,
    // its kind).
    void LoadTableInfo(const TTableCreator& creator, const TTableInfo& definition, Names names);

    // The design's first problem, in the order the dialog checks: the table
    // name, the columns (row by row: name, name check, type, a LOB type in
    // the primary key, a duplicate name), then the indexes. A LOB column's
    // Primary Key is cleared as it is refused. None when the design can be
    // created.
    std::optional<DesignProblem> Validate(const TTableCreator& creator, const std::string& tableName);

    // The definition of the rows: names, types and defaults trimmed, flags
    // as "-1"/"0", an index kind other than "UNIQUE" as "NON_UNIQUE".
    TTableInfo BuildTableInfo(const std::string& schema, const std::string& tableName) const;

    // Clearing Not Null also clears Primary Key and Auto Increament.
    void SetNotNull(std::size_t row, bool notNull);

    // An empty row after row (at the top for -1; a row past the end counts
    // as the last); the new row's position.
    std::size_t InsertColumn(int after);
    std::size_t InsertIndex(int after);

private:
    std::optional<DesignProblem> ValidateColumns(const TTableCreator& creator);
    std::optional<DesignProblem> ValidateIndexes(const TTableCreator& creator) const;
    void AddUniqueColumn(const TTableCreator& creator, const std::string& name, DesignColumn column);
};

}  // namespace tabvane
