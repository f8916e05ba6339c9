/*
 * Tests the steps that create a destination table on DB2 through a fake provider that records
 * every statement. TTableCreateHelper maps a query's columns to DB2 types, and TCreateTableCommand
 * shows proposed fields to the dialog. TDestTableCreator reads a table source's definition, or a
 * query source's columns, and hands them to the dialog, which creates the table through the
 * creator. TNewTableCreator starts from an empty form, and TCreateDestTableCommand creates the
 * table first and its indexes in a later call. The fixture registers the DB2 classes and installs
 * the provider before building the factory and opening its connection.
 */
#include "db/DBObjectFactory.h"
#include "db/FakeProvider.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "schema/CreateDestTableCommand.h"
#include "schema/CreateTableCommand.h"
#include "schema/CreateTableDialog.h"
#include "schema/CreateTableSource.h"
#include "schema/DestTableCreator.h"
#include "schema/NewTableCreator.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"

#include "schema/SampleTables.h"
#include "schema/SchemaTestData.h"
#include "schema/ScopedDefaultFieldType.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace tabvane {
namespace {

using test::MakeTableInfo;

// The create-table dialog as a test sees it: it keeps what it was shown and
// answers OK (after creating the table with the creator, as the dialog
// does) or Cancel.
class FakeCreateTableDialog : public TCreateTableDialog {
public:
    // Keeps the definition and its table name for the test, then answers as the user would.
    bool EditTableInfo(TTableCreator& creator, const TTableInfo& definition) override {
        shownDefinition = definition;
        tableName = definition.TableName;
        return Answer(creator, definition);
    }
    // A typed name replaces the proposed one. The fields are rebuilt, in order, into a definition
    // in schema "APP" so that the creator can build the table from them.
    bool EditFields(TTableCreator& creator, const std::string& name, const NameValueList& fields) override {
        shownTableName = name;
        shownFields = fields;
        tableName = typedTableName.empty() ? name : typedTableName;
        TTableInfo definition = MakeTableInfo("APP", tableName, {});
        for (std::size_t i = 0; i < fields.Count(); ++i) {
            definition.FieldNames.push_back(fields.Name(i));
            definition.FieldTypes.Add(fields.Name(i), fields.ValueAt(i));
        }
        return Answer(creator, definition);
    }
    std::string GetTableName() const override { return tableName; }

    bool ok = true;
    std::string typedTableName;  // what the user types over the proposed name
    std::optional<TTableInfo> shownDefinition;
    std::string shownTableName;
    NameValueList shownFields;
    std::string tableName;
    std::string defaultFieldType;

private:
    // The default field type is read before the Cancel check, so it is recorded even when the
    // dialog answers Cancel. The definition is a local copy, so the creator's pointer to it is
    // cleared before the function returns.
    bool Answer(TTableCreator& creator, TTableInfo definition) {
        defaultFieldType = creator.DefaultFieldType();
        if (!ok) return false;
        creator.SetTableInfo(&definition);
        const bool created = creator.CreateTableAndIndexes();
        creator.SetTableInfo(nullptr);
        return created;
    }
};

// The source options as a test sets them.
class FakeSource : public TCreateTableSource {
public:
    bool IsTableSource() const override { return isTable; }
    std::string SourceDBType() const override { return "MsSql"; }
    std::string SourceSchema() const override { return "dbo"; }
    std::string SourceTable() const override { return "Orders"; }
    std::string DestTableName() const override { return destName; }
    // Records which schema and table were asked for, and always returns the SQL Server sample.
    std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table) override {
        asked = schema + "." + table;
        return std::make_unique<TTableInfo>(test::SqlServerOrders());
    }
    // Counts its calls, so a test can check that the columns were read exactly once.
    std::vector<ColumnInfo> RefreshFieldColumns() override {
        ++refreshes;
        return fieldColumns;
    }

    bool isTable = true;
    std::string destName = "ORDERS";
    std::string asked;
    std::vector<ColumnInfo> fieldColumns;
    int refreshes = 0;
};

// A DB2 destination whose statements a fake provider records.
class TableCreationDrivers : public ::testing::Test {
protected:
    // The order matters: the DB2 classes and the provider must be in place before the factory is
    // built and its connection opened. That is why dest is optional and is built here rather than
    // at construction.
    void SetUp() override {
        RegisterDB2DBClasses();
        provider = test::FakeProvider::Install("DB2");
        dest.emplace("DB2");
        dest->GetConnection().Open();
    }
    test::TempHome home;
    std::shared_ptr<test::FakeProvider> provider;
    std::optional<TDBObjectFactory> dest;
    FakeCreateTableDialog dialog;
};

// The statements the provider ran, one per line.
std::string AllStatements(const test::FakeProvider& provider) {
    std::string all;
    // Joined with CR LF, the same way ExpectedSql joins the lines of a file, so the two strings
    // compare directly.
    for (const std::string& sql : provider.statements) all += (all.empty() ? "" : "\r\n") + sql;
    return all;
}

ColumnInfo Column(const std::string& name, TFieldType type, std::int64_t size = 0, int precision = 0,
                  int scale = 0) {
    ColumnInfo column;
    column.name = name;
    column.type = type;
    column.size = size;
    column.precision = precision;
    column.scale = scale;
    return column;
}

// A query's columns as the access layer reports them, and the DB2 types
// that hold every value of each.
std::vector<ColumnInfo> QueryColumns() {
    using enum TFieldType;
    // Length, precision and scale shape the DB2 type. Amount with precision 12 and scale 2 gives
    // decimal(12,2), and Stamp with scale 7 gives timestamp(7), while When with scale 3 gives a
    // bare timestamp. Name with 40 gives varchar(40), but Long with 5000 gives a clob.
    return {Column("ID", ftInteger),          Column("Small", ftSmallint),          Column("Big", ftLargeint),
            Column("Amount", ftBCD, 0, 12, 2), Column("Ratio", ftFloat),            Column("Name", ftString, 40),
            Column("Code", ftFixedChar, 10),  Column("Long", ftString, 5000),      Column("Note", ftWideMemo),
            Column("Hash", ftVarBytes, 16),   Column("Key", ftBytes, 8),           Column("Pic", ftBlob),
            Column("When", ftDateTime, 0, 0, 3), Column("Stamp", ftTimeStamp, 0, 0, 7), Column("Day", ftDate),
            Column("Guid", ftGuid, 36),       Column("Odd", ftVariant)};
}

const std::vector<std::string> kQueryColumnsInDB2 = {
    "ID=integer",   "Small=smallint",      "Big=bigint",
    "Amount=decimal(12,2)", "Ratio=double", "Name=varchar(40)",
    "Code=character(10)", "Long=clob(1073741824)", "Note=dbclob(536870912)",
    "Hash=varchar(16) for bit data", "Key=character(8) for bit data", "Pic=blob(1073741824)",
    "When=timestamp", "Stamp=timestamp(7)", "Day=date",
    "Guid=varchar(36)", "Odd=varchar(255)"};

// The log must name "Query" as the source and DB2 as the destination. Both lists are logged once
// as CR LF-joined lines: first the field type names, then the DB2 types.
TEST(TableCreateHelper, MapsAQuerysColumnsByTypeLengthPrecisionAndScale) {
    TTableCreateHelper helper;
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    helper.MapFieldTypes(QueryColumns(), "DB2");
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_EQ(helper.FieldTypes.ToLines(), kQueryColumnsInDB2);
    EXPECT_TRUE(log.Has("[debug]\tSource DB Type: Query"));
    EXPECT_TRUE(log.Has("[debug]\tDest DB Type: DB2"));
    EXPECT_EQ(log.CountStartingWith("[debug]\tID=ftInteger\r\nSmall=ftSmallint\r\n"), 1);
    EXPECT_EQ(log.CountStartingWith("[debug]\tID=integer\r\nSmall=smallint\r\n"), 1);
}

// The configured default field type still types a query's strings.
TEST(TableCreateHelper, AConfiguredDefaultFieldTypeTypesTheStrings) {
    // The setting overrides even a string with its own length, 40 here, while the integer keeps
    // its mapping.
    const test::ScopedDefaultFieldType configured("varchar(400)");
    TTableCreateHelper helper;
    helper.MapFieldTypes({Column("Name", TFieldType::ftString, 40), Column("ID", TFieldType::ftInteger)}, "DB2");
    EXPECT_EQ(helper.FieldTypes.ToLines(), (std::vector<std::string>{"Name=varchar(400)", "ID=integer"}));
}

// "my orders" is proposed as "MY_ORDERS". A blank name becomes Field_ followed by its position,
// and a repeat gets _ followed by its position, even one that differs only in case, as "a" becomes
// "a_3". With no FieldTypes, every field is varchar(255). Once FieldTypes has entries, only those
// are shown. The dialog cancels, so nothing is created.
TEST_F(TableCreationDrivers, TheCommandProposesFieldsFromSourceNames) {
    const std::unique_ptr<TTableCreator> creator = NewTableCreator("DB2");
    TTableCreateHelper helper;
    helper.TableName = "my orders";
    helper.SourceFieldNames = {"A", "", "A", "a", ""};
    TCreateTableCommand command(helper, *creator, dialog);
    dialog.ok = false;
    EXPECT_FALSE(command.ShowForFieldTypes());
    EXPECT_EQ(dialog.shownTableName, "MY_ORDERS");
    EXPECT_EQ(dialog.shownFields.ToLines(),
              (std::vector<std::string>{"A=varchar(255)", "Field_1=varchar(255)", "A_2=varchar(255)",
                                        "a_3=varchar(255)", "Field_4=varchar(255)"}));

    helper.FieldTypes.Add("ID", "integer");
    command.ShowForFieldTypes();
    EXPECT_EQ(dialog.shownFields.ToLines(), std::vector<std::string>{"ID=integer"});
}

// The proposed definition is the SQL Server sample mapped to DB2, with its schema set to "APP";
// money becomes decimal(19,4). After a Cancel, the created table name is empty again.
TEST_F(TableCreationDrivers, ATableSourceIsProposedAsItsMappedDefinition) {
    FakeSource source;
    TDestTableCreator creator(*dest, dialog);
    creator.SetSourceOptions(&source);
    creator.SetDestSchema("APP");
    EXPECT_TRUE(creator.Execute());
    EXPECT_EQ(source.asked, "dbo.Orders");
    ASSERT_TRUE(dialog.shownDefinition);
    EXPECT_EQ(dialog.shownDefinition->SchemaName, "APP");
    EXPECT_EQ(dialog.shownDefinition->FieldTypes.Value("Amount"), "decimal(19,4)");
    EXPECT_EQ(creator.GetCreatedTableName(), "ORDERS");
    // The dialog created the table with the DB2 creator and the factory's executor.
    EXPECT_EQ(AllStatements(*provider), test::ExpectedSql("db2-orders.sql"));

    dialog.ok = false;
    EXPECT_FALSE(creator.Execute());
    EXPECT_EQ(creator.GetCreatedTableName(), "");
}

// The query's destination name "Data" is proposed upper-cased as "DATA", but the typed name is the
// one created. The columns are read exactly once.
TEST_F(TableCreationDrivers, AQuerySourceIsProposedAsItsFieldTypes) {
    FakeSource source;
    source.isTable = false;
    source.destName = "Data";
    source.fieldColumns = QueryColumns();
    TDestTableCreator creator(*dest, dialog);
    creator.SetSourceOptions(&source);
    dialog.typedTableName = "QUERY_DATA";
    EXPECT_TRUE(creator.Execute());
    EXPECT_EQ(source.refreshes, 1);
    EXPECT_EQ(dialog.shownTableName, "DATA");
    EXPECT_EQ(dialog.shownFields.ToLines(), kQueryColumnsInDB2);
    EXPECT_EQ(creator.GetCreatedTableName(), "QUERY_DATA");
}

// Execute without SetSourceOptions raises an error with this message.
TEST_F(TableCreationDrivers, CreatingNeedsASource) {
    TDestTableCreator creator(*dest, dialog);
    EXPECT_EQ(test::MessageOf([&] { creator.Execute(); }), "No source to create the table from.");
}

// The form shows no name and no fields, and the creator reports varchar(255) as its default field
// type.
TEST_F(TableCreationDrivers, ANewTableStartsFromAnEmptyForm) {
    TNewTableCreator creator(*dest, dialog);
    dialog.typedTableName = "NEW_T";
    EXPECT_TRUE(creator.Execute());
    EXPECT_EQ(dialog.shownTableName, "");
    EXPECT_TRUE(dialog.shownFields.Empty());
    EXPECT_EQ(dialog.defaultFieldType, "varchar(255)");
    EXPECT_EQ(creator.GetCreatedTableName(), "NEW_T");

    dialog.ok = false;
    EXPECT_FALSE(creator.Execute());
    EXPECT_EQ(creator.GetCreatedTableName(), "");
}

// CreateFromSourceTable runs only the create table statement, which is the creator's TableSql. The
// index statements run only when CreateIndexes is called, each index name followed by "_ORDERS".
TEST_F(TableCreationDrivers, AMarkedTableIsCreatedBeforeTheLoadAndIndexedAfterIt) {
    FakeSource source;
    TCreateDestTableCommand command(*dest, [&](const std::string& schema, const std::string& table) {
        return source.GetTableInfo(schema, table);
    });
    EXPECT_EQ(command.CreateFromSourceTable("MsSql", "dbo", "Orders", "DB2", "APP", "ORDERS"), "ORDERS");
    ASSERT_EQ(provider->statements.size(), 1u);
    EXPECT_EQ(provider->statements[0], command.Creator().TableSql());
    // rfind from position 0 returns 0 only when the statement starts with this text.
    EXPECT_EQ(provider->statements[0].rfind("create table \"APP\".\"ORDERS\" (", 0), 0u);
    EXPECT_TRUE(command.CreateIndexes());
    EXPECT_EQ(provider->statements.size(), 6u);
    EXPECT_EQ(provider->statements[4], "create index IX_Owner_ORDERS on \"APP\".\"ORDERS\" (\"Owner\")");
    // A name no database takes bare is quoted.
    EXPECT_EQ(provider->statements[5], "create unique index \"UX-Hash_ORDERS\" on \"APP\".\"ORDERS\" (\"Hash\")");
}

// The table name "my orders (2024)" becomes "MY_ORDERS_2024". The column names hold a blank, "#",
// non-ASCII bytes, a dash, 300 characters and an empty name. The single statement must match the
// file exactly.
TEST_F(TableCreationDrivers, FieldTypesMakeATableWithCleanedNames) {
    TCreateDestTableCommand command(*dest, nullptr);
    NameValueList types;
    types.Add("Order ID", "integer");
    types.Add("Total#", "decimal(10,2)");
    types.Add("Name\xEF\xBC\x88" "full\xEF\xBC\x89", "vargraphic(100)");
    types.Add("order-id", "bigint");
    types.Add(std::string(300, 'l'), "date");
    types.Add("", "Remark");
    EXPECT_EQ(command.CreateFromFieldTypes("APP", "my orders (2024)", types), "MY_ORDERS_2024");
    EXPECT_EQ(provider->statements, std::vector<std::string>{test::ExpectedSql("db2-cleaned-names.sql")});
}

// The provider's failure message reaches the caller unchanged as the error's message.
TEST_F(TableCreationDrivers, AFailedCreateReachesTheCaller) {
    provider->failWhen = "create table";
    provider->failMessage = "SQL0551N  The user does not have the privilege.";
    TCreateDestTableCommand command(*dest, nullptr);
    NameValueList types;
    types.Add("A", "integer");
    EXPECT_EQ(test::MessageOf([&] { command.CreateFromFieldTypes("APP", "T", types); }), provider->failMessage);
}

}  // namespace
}  // namespace tabvane
