// The rows of the create-table dialog without widgets: loading with
// unique names, every check and its message, the definition built back,
// and the editing rules.
#include "schema/TableCreator.h"
#include "uilogic/TableDesign.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using Focus = DesignProblem::Focus;

// A key column is also made not null, matching the rule SetNotNull keeps below. Auto-increment and
// the default value keep their defaults.
DesignColumn Column(const std::string& name, const std::string& type, bool primaryKey = false) {
    DesignColumn column;
    column.name = name;
    column.type = type;
    column.notNull = primaryKey;
    column.primaryKey = primaryKey;
    return column;
}

// A case fills the design, validates it against one database type, and expects one problem. Its
// row and field are 0-based grid positions, or -1 when the focus is on the table name or the whole
// grid.
struct ValidateCase {
    const char* name;
    std::string dbType;
    std::string tableName;
    std::function<void(TableDesign&)> fill;
    std::string message;  // "" when the design is accepted
    Focus focus;
    int row;
    int field;
};

TEST(TableDesign, EveryCheckHasItsMessageAndFocus) {
    // Messages for refused names come from the creator's own Check functions, so these cases do
    // not depend on that wording; the MsSql creator serves the "text" and "varbinary" cases.
    const auto db2 = NewTableCreator("DB2");
    const auto mssql = NewTableCreator("MsSql");
    const auto columns = [](std::vector<DesignColumn> rows) {
        return [rows](TableDesign& design) { design.columns = rows; };
    };
    // Every index case gets the same two valid columns, so only the index checks can fail.
    const auto indexed = [](std::vector<DesignIndex> rows) {
        return [rows](TableDesign& design) {
            design.columns = {Column("ID", "integer", true), Column("NAME", "varchar(20)")};
            design.indexes = rows;
        };
    };
    // The field enums are compared as int because the problem's field is an int.
    const int name = static_cast<int>(ColumnField::Name);
    // Each case holds one fault. Messages count rows from 1 while the problem's row counts from 0,
    // so "Row: 2" pairs with row 1. Names and columns are trimmed, so " ID " duplicates "ID" and
    // is reported at its row. LOB types are refused in the key with letter case ignored and with
    // or without a size, spaced or not.
    const std::vector<ValidateCase> cases = {
        {"no table name", "DB2", "  ", columns({Column("ID", "integer")}), "Please input Table Name", Focus::TableName,
         -1, -1},
        {"a refused table name", "DB2", "T#1", columns({Column("ID", "integer")}), db2->CheckTableName("T#1"),
         Focus::TableName, -1, -1},
        {"no column", "DB2", "T", columns({}), "No Field, Please add", Focus::ColumnsGrid, -1, -1},
        {"a column without a name", "DB2", "T", columns({Column("ID", "integer"), Column(" ", "integer")}),
         "Please input Field Name, Row: 2", Focus::ColumnCell, 1, name},
        {"a refused field name", "DB2", "T", columns({Column("A-B", "integer")}),
         db2->CheckFieldName("A-B") + " Row: 1", Focus::ColumnCell, 0, name},
        {"no data type", "DB2", "T", columns({Column("ID", " ")}), "Please select Data Type, Row: 1",
         Focus::ColumnCell, 0, static_cast<int>(ColumnField::Type)},
        {"a clob in the key", "DB2", "T", columns({Column("ID", "integer"), Column("DOC", "CLOB", true)}),
         "can not set primary key to data type CLOB", Focus::ColumnCell, 1, static_cast<int>(ColumnField::PrimaryKey)},
        {"a clob with its size in the key", "DB2", "T", columns({Column("DOC", "clob(1M)", true)}),
         "can not set primary key to data type clob(1M)", Focus::ColumnCell, 0,
         static_cast<int>(ColumnField::PrimaryKey)},
        {"a blob with a spaced size in the key", "DB2", "T", columns({Column("RAW", "BLOB (10K)", true)}),
         "can not set primary key to data type BLOB (10K)", Focus::ColumnCell, 0,
         static_cast<int>(ColumnField::PrimaryKey)},
        {"a long varchar in the key", "DB2", "T", columns({Column("NOTE", "long varchar", true)}),
         "can not set primary key to data type long varchar", Focus::ColumnCell, 0,
         static_cast<int>(ColumnField::PrimaryKey)},
        {"a SQL Server text in the key", "MsSql", "T", columns({Column("NOTE", "text", true)}),
         "can not set primary key to data type text", Focus::ColumnCell, 0, static_cast<int>(ColumnField::PrimaryKey)},
        {"a sized type is no LOB", "MsSql", "T", columns({Column("B", "varbinary(50)", true)}), "", Focus::TableName, -1,
         -1},
        {"a duplicate column", "DB2", "T",
         columns({Column("ID", "integer"), Column(" ID ", "bigint"), Column("ID", "integer")}),
         "Duplicate column name \"ID\" at row 1 and row 2", Focus::ColumnCell, 1, name},
        {"an index without a name", "DB2", "T", indexed({{"", "NAME", "UNIQUE"}}), "Please input Index Name, Row: 1",
         Focus::IndexCell, 0, static_cast<int>(IndexField::Name)},
        {"a refused index name", "DB2", "T", indexed({{"IX 1", "NAME", "UNIQUE"}}),
         db2->CheckIndexName("IX 1") + " Row: 1", Focus::IndexCell, 0, static_cast<int>(IndexField::Name)},
        {"an index without columns", "DB2", "T", indexed({{"IX1", "NAME", "UNIQUE"}, {"IX2", " ", "UNIQUE"}}),
         "Please input Columns, Row: 2", Focus::IndexCell, 1, static_cast<int>(IndexField::Columns)},
        {"a duplicate index", "DB2", "T", indexed({{"IX", "NAME", "UNIQUE"}, {"IX", "ID,NAME", "NON_UNIQUE"}}),
         "Duplicate index name \"IX\" at row 1 and row 2", Focus::IndexCell, 1, static_cast<int>(IndexField::Name)},
        {"a design that can be created", "DB2", "ORDERS", indexed({{"IX_NAME", "NAME", "NON_UNIQUE"}}), "",
         Focus::TableName, -1, -1},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Any type other than "DB2" uses the MsSql creator.
        const TTableCreator& creator = c.dbType == "DB2" ? *db2 : *mssql;
        TableDesign design;
        c.fill(design);
        // Validate returns no value when the design is accepted, otherwise the problem it found.
        const std::optional<DesignProblem> problem = design.Validate(creator, c.tableName);
        if (c.message.empty()) {
            // The streamed message is evaluated only when the check fails, that is when problem
            // holds a value.
            EXPECT_FALSE(problem) << problem->message;
            continue;
        }
        // ASSERT stops the case here, so the fields below are read only when a problem exists.
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message, c.message);
        EXPECT_EQ(problem->focus, c.focus);
        EXPECT_EQ(problem->row, c.row);
        EXPECT_EQ(problem->field, c.field);
    }
}

TEST(TableDesign, ARefusedLobKeyIsCleared) {
    const auto db2 = NewTableCreator("DB2");
    TableDesign design;
    design.columns = {Column("ID", "integer", true), Column("DOC", "clob", true)};
    // Validate also changes the design: the refused key flag on the LOB column is cleared while
    // the other column keeps its key, so a second Validate accepts.
    ASSERT_TRUE(design.Validate(*db2, "T"));
    EXPECT_FALSE(design.columns[1].primaryKey);
    EXPECT_TRUE(design.columns[0].primaryKey);
    EXPECT_FALSE(design.Validate(*db2, "T")) << "accepted once the box is cleared";
}

TEST(TableDesign, RepeatedNamesGetCounters) {
    // A name with no clash is returned as given. On a clash, compared with letter case ignored, a
    // three-digit counter "_NNN" is added and the given case kept. A name too long for the limit
    // is cut so that base plus counter fits: 10 = "ABCDEF" (6) + "_001" (4).
    EXPECT_EQ(UniqueGridName("ID", {"NAME"}, 128), "ID");
    EXPECT_EQ(UniqueGridName("ID", {"ID"}, 128), "ID_001");
    EXPECT_EQ(UniqueGridName("id", {"ID"}, 128), "id_001") << "letter case ignored";
    EXPECT_EQ(UniqueGridName("ABCDEFGHIJ", {"ABCDEFGHIJ"}, 10), "ABCDEF_001");
    // A name already ending in a counter gets the next free one: _005 becomes _006, or _007 when
    // _006 is taken.
    EXPECT_EQ(UniqueGridName("ABCDEF_005", {"ABCDEF_005"}, 10), "ABCDEF_006");
    EXPECT_EQ(UniqueGridName("ABCDEF_005", {"ABCDEF_005", "ABCDEF_006"}, 10), "ABCDEF_007");
    EXPECT_EQ(UniqueGridName("ABCDEFGHIJ", {"ABCDEFGHIJ", "ABCDEF_001"}, 10), "ABCDEF_002");
    // Characters, not bytes, are cut.
    EXPECT_EQ(UniqueGridName("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, 6),
              "\xC3\xA9\xC3\xA9_001");
}

// Loading replaces the columns. "id" becomes "ID", so "Id" clashes and becomes "ID_001", and a
// space becomes "_". An empty type takes the creator's default, and every flag starts false.
TEST(TableDesign, LoadingFieldsCleansAndNumbersNames) {
    const auto db2 = NewTableCreator("DB2");
    TableDesign design;
    // An index present before loading must be dropped, since its columns may no longer exist.
    design.indexes = {{"OLD", "X", "UNIQUE"}};
    NameValueList fields;
    fields.Add("id", "integer");
    fields.Add("Id", "");
    fields.Add("order date", "timestamp");
    design.LoadFields(*db2, fields);
    ASSERT_EQ(design.columns.size(), 3u);
    EXPECT_TRUE(design.indexes.empty());
    EXPECT_EQ(design.columns[0].name, "ID");
    EXPECT_EQ(design.columns[1].name, "ID_001");
    EXPECT_EQ(design.columns[1].type, db2->DefaultFieldType());
    EXPECT_EQ(design.columns[2].name, "ORDER_DATE");
    EXPECT_FALSE(design.columns[0].notNull || design.columns[0].primaryKey || design.columns[0].autoIncrement);
}

// AMOUNT has no type, so it gets the default; Identities set autoIncrement. Indexes keep the order
// they were set in, IX_NOTE before IX_AMOUNT, and one with no kind becomes "NON_UNIQUE".
TEST(TableDesign, ADefinitionLoadsAndBuildsBack) {
    const auto db2 = NewTableCreator("DB2");
    TTableInfo info;
    info.SchemaName = "DB2INST1";
    info.TableName = "ORDERS";
    info.FieldNames = {"ID", "NOTE", "AMOUNT"};
    info.FieldTypes.Set("ID", "integer");
    info.FieldTypes.Set("NOTE", "varchar(20)");
    info.NotNulls.SetFlag("ID", true);
    info.PrimaryKeys.SetFlag("ID", true);
    info.Identities.SetFlag("ID", true);
    info.DefaultValues.Set("NOTE", "x");
    info.Indexes.Set("IX_NOTE", "note,amount");
    info.Indexes.Set("IX_AMOUNT", "AMOUNT");
    info.IndexKinds.Set("IX_NOTE", "UNIQUE");

    TableDesign design;
    design.LoadTableInfo(*db2, info, TableDesign::Names::ToCreate);
    ASSERT_EQ(design.columns.size(), 3u);
    EXPECT_EQ(design.columns[2].type, db2->DefaultFieldType());
    EXPECT_TRUE(design.columns[0].autoIncrement);
    EXPECT_EQ(design.columns[1].defaultValue, "x");
    ASSERT_EQ(design.indexes.size(), 2u);
    EXPECT_EQ(design.indexes[0].columns, "NOTE,AMOUNT") << "the creator's ConvertName";
    EXPECT_EQ(design.indexes[0].kind, "UNIQUE");
    EXPECT_EQ(design.indexes[1].kind, "NON_UNIQUE");

    // BuildTableInfo trims the column name, type and table name, passes the schema through, writes
    // flags as "-1" or "0", and turns an empty index kind into "NON_UNIQUE".
    design.columns[1].name = " NOTE ";
    design.columns[1].type = " varchar(40) ";
    design.indexes[1].kind = "";
    const TTableInfo built = design.BuildTableInfo("DB2INST1", " ORDERS2 ");
    EXPECT_EQ(built.SchemaName, "DB2INST1");
    EXPECT_EQ(built.TableName, "ORDERS2");
    EXPECT_EQ(built.FieldNames, (std::vector<std::string>{"ID", "NOTE", "AMOUNT"}));
    EXPECT_EQ(built.FieldTypes.Value("NOTE"), "varchar(40)");
    EXPECT_EQ(built.NotNulls.Value("ID"), "-1");
    EXPECT_EQ(built.NotNulls.Value("NOTE"), "0");
    EXPECT_EQ(built.PrimaryKeys.Value("ID"), "-1");
    EXPECT_EQ(built.Identities.Value("AMOUNT"), "0");
    EXPECT_EQ(built.DefaultValues.Value("NOTE"), "x");
    EXPECT_EQ(built.Indexes.Value("IX_NOTE"), "NOTE,AMOUNT");
    EXPECT_EQ(built.IndexKinds.Value("IX_NOTE"), "UNIQUE");
    EXPECT_EQ(built.IndexKinds.Value("IX_AMOUNT"), "NON_UNIQUE");
}

// Setting not null on a key column keeps its key. Clearing it also clears the key and the
// auto-increment, so neither stays on a nullable column.
TEST(TableDesign, ClearingNotNullClearsTheKeyAndTheAutoIncrement) {
    TableDesign design;
    design.columns = {Column("ID", "integer", true)};
    design.columns[0].autoIncrement = true;
    design.SetNotNull(0, true);
    EXPECT_TRUE(design.columns[0].primaryKey);
    design.SetNotNull(0, false);
    EXPECT_FALSE(design.columns[0].notNull);
    EXPECT_FALSE(design.columns[0].primaryKey);
    EXPECT_FALSE(design.columns[0].autoIncrement);
}

// The new row goes after the selected one, at the end when the selection is past it, and at the
// top for -1. Trace: empty gives 0; 0 gives 1; -1 gives 0; 9 is clamped to 3 with three rows. A
// new index row starts as "NON_UNIQUE".
TEST(TableDesign, RowsAreInsertedAfterTheSelectedOne) {
    TableDesign design;
    EXPECT_EQ(design.InsertColumn(-1), 0u) << "an empty grid";
    EXPECT_EQ(design.InsertColumn(0), 1u);
    EXPECT_EQ(design.InsertColumn(-1), 0u) << "nothing selected: at the top";
    EXPECT_EQ(design.InsertColumn(9), 3u) << "past the end: after the last row";
    EXPECT_EQ(design.columns.size(), 4u);
    EXPECT_EQ(design.InsertIndex(3), 0u);
    EXPECT_EQ(design.indexes[0].kind, "NON_UNIQUE");
}

}  // namespace
}  // namespace tabvane
