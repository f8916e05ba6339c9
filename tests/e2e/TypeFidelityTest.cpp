// Every SQL Server type of the type map, end to end: a table with one
// column of each (a primary key holding a binary column, a unique index on
// a varbinary column, an index whose name DB2 takes only quoted, defaults of
// every kind) and rows of edge values (NULLs, extremes, fractions of a
// second, long texts, empty values) goes into DB2 through a Tables To
// Tables session that creates its destination. DB2 takes the CREATE and
// every index, the DDL is tests/data/schema/db2-type-fidelity.sql (to check
// by eye against the type map), and every value arrives exactly, in every
// write mode and through an upsert; the source's reader counts its rows
// before it reads them.
//
// On the emulators always; on real servers when TABVANE_TEST_MSSQL and
// TABVANE_TEST_DB2 hold ODBC connection strings (a database of each where
// the tests may create and drop the table TVMATRIX; see the README).
#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "app/ClassRegistration.h"
#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBReader.h"
#include "engine/MessagePump.h"
#include "engine/Outputer.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "schema/SchemaTestData.h"
#include "schema/TableCreator.h"
#include "schema/TableInfoMapper.h"
#include "session/ConvertSession.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/MapStrings.h"
#include "session/NToNItemMapOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/SessionExecutor.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "session/ZIVeDISessionObjectFactory.h"
#include "support/FixedClock.h"
#include "support/ScopedSetting.h"
#include "support/TempFolder.h"
#include "support/emulator/ServerEmulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using testing::HasSubstr;
using Lines = std::vector<std::string>;

// ---- the source table

// A value of a row: none is NULL; bytes are bound as binary.
struct Value {
    std::optional<std::string> text;
    bool bytes = false;
};

Value Null() { return {}; }
Value Text(std::string text) { return {std::move(text), false}; }
Value Bytes(std::string bytes) { return {std::move(bytes), true}; }

std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

std::string AllBytes(int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(i % 256);
    return bytes;
}

struct MatrixColumn {
    const char* name;
    const char* type;  // SQL Server's, with NOT NULL and DEFAULT where it has them
    std::vector<Value> rows;
};

// Four rows: NULLs, the largest values, the smallest (and empty ones), and
// ordinary values with fractions of a second.
const std::vector<MatrixColumn>& Matrix() {
    static const std::vector<MatrixColumn> columns = {
        {"K_Int", "int not null", {Text("1"), Text("2"), Text("3"), Text("4")}},
        {"K_Bin",
         "binary(8) not null",
         {Bytes(AllBytes(8)), Bytes(std::string(8, '\xFF')), Bytes(std::string(8, '\0')), Bytes("\x01\x02\x03\x04\x05\x06\x07\x08")}},
        {"C_Bigint", "bigint", {Null(), Text("9223372036854775807"), Text("-9223372036854775808"), Text("0")}},
        {"C_Int", "int default 42", {Null(), Text("2147483647"), Text("-2147483648"), Text("7")}},
        {"C_Smallint", "smallint default -1", {Null(), Text("32767"), Text("-32768"), Text("0")}},
        {"C_Tinyint", "tinyint", {Null(), Text("255"), Text("0"), Text("1")}},
        {"C_Bit", "bit default 1", {Null(), Text("1"), Text("0"), Text("1")}},
        {"C_Decimal",
         "decimal(31,6) default 0",
         {Null(), Text("9999999999999999999999999.999999"), Text("-9999999999999999999999999.999999"),
          Text("0.000001")}},
        {"C_Numeric", "numeric(12,4)", {Null(), Text("99999999.9999"), Text("-99999999.9999"), Text("1.5000")}},
        {"C_Dec18", "decimal(18,0)", {Null(), Text("999999999999999999"), Text("-999999999999999999"), Text("0")}},
        {"C_Dec38",
         "decimal(38,10)",
         {Null(), Text("123456789012345678901.1234567891"), Text("-123456789012345678901.1234567891"),
          Text("0.0000000001")}},
        {"C_Money",
         "money default 0",
         {Null(), Text("922337203685477.5807"), Text("-922337203685477.5808"), Text("0.0100")}},
        {"C_Smallmoney", "smallmoney", {Null(), Text("214748.3647"), Text("-214748.3648"), Text("1.2500")}},
        {"C_Float", "float", {Null(), Text("1.7976931348623157e+308"), Text("-2.2250738585072014e-308"), Text("0.1")}},
        {"C_Real", "real", {Null(), Text("3.4028234e+38"), Text("-1.1754944e-38"), Text("0.5")}},
        {"C_Char", "char(10) default 'abc'", {Null(), Text("abcdefghij"), Text(""), Text("a b")}},
        {"C_Varchar", "varchar(50) default 'N/A'", {Null(), Text(std::string(50, 'v')), Text(""), Text("it's")}},
        {"C_VarcharLong", "varchar(5000)", {Null(), Text(std::string(5000, 'l')), Text(""), Text("x")}},
        {"C_VarcharMax",
         "varchar(max)",
         {Null(), Text(Repeat("0123456789", 10000)), Text(""), Text("line1\r\nline2")}},
        {"C_Nchar",
         "nchar(10)",
         {Null(), Text("\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA"), Text(""),
          Text("\xE6\x97\xA5\xE6\x9C\xAC")}},
        {"C_Nvarchar",
         "nvarchar(100) default N'(none)'",
         {Null(), Text(Repeat("\xC3\xBC", 98) + "\xF0\x9D\x84\x9E"), Text(""), Text("\xC3\xBC")}},
        {"C_NvarcharMax", "nvarchar(max)", {Null(), Text(Repeat("\xCE\xA9\xC3\xBC", 30000)), Text(""), Text("x")}},
        {"C_Text", "text", {Null(), Text(Repeat("t", 50000)), Text(""), Text("t")}},
        {"C_Ntext", "ntext", {Null(), Text(Repeat("\xC3\x9F", 20000)), Text(""), Text("n")}},
        {"C_Binary", "binary(16)", {Null(), Bytes(AllBytes(16)), Bytes(std::string(16, '\xFF')), Bytes(std::string(16, '\0'))}},
        {"C_Varbinary",
         "varbinary(16)",
         {Bytes(std::string(1, '\0')), Bytes(std::string(16, '\xFF')), Bytes(""), Bytes("\x0A\x0D")}},
        {"C_VarbinaryMax", "varbinary(max)", {Null(), Bytes(AllBytes(100000)), Bytes(""), Bytes(std::string(1, '\0'))}},
        {"C_Image", "image", {Null(), Bytes(AllBytes(50000)), Bytes(""), Bytes("\xFF")}},
        {"C_Date", "date default getdate()", {Null(), Text("9999-12-31"), Text("0001-01-01"), Text("2024-02-29")}},
        {"C_Time",
         "time(7) default getdate()",
         {Null(), Text("23:59:59.9999999"), Text("00:00:00"), Text("12:34:56.1234567")}},
        {"C_Datetime",
         "datetime default getdate()",
         {Null(), Text("9999-12-31 23:59:59.997"), Text("1753-01-01 00:00:00"), Text("2024-02-29 12:34:56.123")}},
        {"C_Smalldatetime",
         "smalldatetime",
         // (1900-01-01 00:00:00 is a placeholder date: it loads as NULL by design)
         {Null(), Text("2079-06-06 23:59:00"), Text("1900-01-01 00:01:00"), Text("2024-02-29 12:35:00")}},
        {"C_Datetime2",
         "datetime2(7) default sysdatetime()",
         {Null(), Text("9999-12-31 23:59:59.9999999"), Text("0001-01-01 00:00:00"), Text("2024-02-29 12:34:56.1234567")}},
        {"C_Offset",
         "datetimeoffset(7)",
         {Null(), Text("9999-12-31 23:59:59.9999999 +14:00"), Text("0001-01-01 00:00:00.0000000 -14:00"),
          Text("2024-02-29 12:34:56.1234567 +01:00")}},
        {"C_Guid",
         "uniqueidentifier default newid()",
         {Null(), Text("6F9619FF-8B86-D011-B42D-00C04FC964FF"), Text("00000000-0000-0000-0000-000000000000"),
          Text("A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11")}},
        {"C_Xml", "xml", {Null(), Text("<a><b>1</b></a>"), Text("<e/>"), Text("<t>\xC3\xBC</t>")}},
        {"C_Variant", "sql_variant", {Null(), Text("v"), Text(""), Text("42")}},
    };
    return columns;
}

constexpr int kMatrixRows = 4;
const char* const kTable = "TVMATRIX";

Lines ColumnNames() {
    Lines names;
    for (const MatrixColumn& column : Matrix()) names.push_back(column.name);
    return names;
}

void RunStatement(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Execute();
}

void RunIgnoringErrors(Connection& connection, const std::string& sql) {
    try {
        RunStatement(connection, sql);
    } catch (const Error&) {
        // the table was not there
    }
}

// Creates dbo.TVMATRIX and its indexes on the SQL Server side and fills it.
void CreateSourceTable(Connection& connection) {
    RunIgnoringErrors(connection, std::string("drop table dbo.") + kTable);
    std::string create = std::string("create table dbo.") + kTable + " (";
    for (const MatrixColumn& column : Matrix()) create += std::string(column.name) + " " + column.type + ", ";
    create += "primary key (K_Int, K_Bin))";
    RunStatement(connection, create);
    RunStatement(connection, std::string("create unique index UX_Varbinary on dbo.") + kTable + " (C_Varbinary)");
    RunStatement(connection, std::string("create index [IX-Varchar] on dbo.") + kTable + " (C_Varchar)");
    RunStatement(connection, std::string("create index IX_Memo on dbo.") + kTable + " (C_VarcharLong)");
    std::string names;
    std::string params;
    for (const MatrixColumn& column : Matrix()) {
        names += std::string(names.empty() ? "" : ",") + column.name;
        params += std::string(params.empty() ? ":" : ",:") + column.name;
    }
    Query insert(&connection);
    insert.SetSql(std::string("insert into dbo.") + kTable + " (" + names + ") values (" + params + ")");
    for (int row = 0; row < kMatrixRows; ++row) {
        for (const MatrixColumn& column : Matrix()) {
            const Value& value = column.rows[static_cast<std::size_t>(row)];
            TParam& param = insert.ParamByName(column.name);
            if (!value.text) {
                param.SetNull(TFieldType::ftWideString);
            } else if (value.bytes) {
                param.SetBytes(*value.text);
            } else {
                param.SetWideString(*value.text);
            }
        }
        insert.Execute();
    }
}

// Every row of a query, each value as the access layer's text, NULL as
// "NULL".
std::vector<Lines> RowsOf(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Open();
    std::vector<Lines> rows;
    for (; !query.Eof(); query.Next()) {
        Lines row;
        for (int i = 0; i < query.FieldCount(); ++i) row.push_back(query.IsNull(i) ? "NULL" : query.AsText(i));
        rows.push_back(row);
    }
    return rows;
}

// ---- the two sides

// Both sides of the program on the servers registered under "SQL Server"
// and "DB2", set up as the application sets them up (the product's classes
// registered first).
class Sides {
public:
    Sides(const std::function<void(Connection&)>& configureSource,
          const std::function<void(Connection&)>& configureDest) {
        configureSource(sourceFactory.GetConnection());
        configureDest(destFactory.GetConnection());
        sourceFactory.GetConnection().Open();
        destFactory.GetConnection().Open();
        sourceConvert.SetConnection(&sourceFactory.GetConnection());
        destConvert.SetConnection(&destFactory.GetConnection());
        TSessionContext context;
        context.sourceDB = &sourceFactory;
        context.destDB = &destFactory;
        context.sourceConvert = &sourceConvert;
        context.destConvert = &destConvert;
        context.fixedDateTimeText = true;
        sessions.SetContext(context);
    }

    Connection& Source() { return sourceFactory.GetConnection(); }
    Connection& Dest() { return destFactory.GetConnection(); }
    std::string DestSchema() { return UpperCase(destFactory.GetDictionary().GetDefaultSchema()); }

    // Runs a session as a command-line run does (saved, loaded, run with
    // the log outputer); the run's log lines.
    ExitStatus Run(TConvertSession& session, const std::string& name, Lines* logLines = nullptr) {
        const std::string file = home.File(name);
        session.SaveToFile(file);
        const std::string log = home.File(name + ".log");
        std::unique_ptr<TTaskSession> loaded = sessions.LoadSession(file);
        auto& ran = dynamic_cast<TConvertSession&>(*loaded);
        std::unique_ptr<TOutputer> outputer = sessions.NewOutputer(file, log);
        std::unique_ptr<TSessionExecutor> executor = sessions.NewSessionExecutor(file);
        executor->SetSession(ran);
        executor->SetOutputer(*outputer);
        const bool ranToTheEnd = executor->Execute();
        SetMessagePump(nullptr);
        if (logLines) *logLines = SplitText(test::ReadAll(log), "\r\n");
        return ranToTheEnd ? executor->Outcome() : ExitStatus::Failed;
    }

    // A Tables To Tables session of dbo.TVMATRIX into a table "To Be
    // Created" in the destination's schema.
    std::unique_ptr<TConvertSession> CreatingSession() {
        auto session = sessions.NewConvertSession(*NewConvertType("TableSetToTableSet"));
        auto& choice = dynamic_cast<TSchemaChoiceOptions&>(
            dynamic_cast<TNItemSourceSetOptions&>(session->SourceSet()).Choice());
        choice.SchemaOptions().Schema = "dbo";
        choice.Items() = {kTable};
        auto& container = dynamic_cast<TSchemaContainOptions&>(
            dynamic_cast<TNItemDestSetOptions&>(session->DestSet()).Container());
        container.DestSchemaOptions().Schema = DestSchema();
        container.BatchOptions().LoadType = "Append";
        dynamic_cast<TNToNItemMapOptions&>(session->ItemMap()).Items = {{true, kTable, kToBeCreated}};
        return session;
    }

    // A Table To Table session of dbo.<table> into the table of that name
    // in the destination's schema, every column by its name.
    std::unique_ptr<TConvertSession> LoadingSession(const std::string& loadType, const std::string& table = kTable,
                                                    const Lines& columns = ColumnNames(),
                                                    const std::string& key = "K_Int") {
        auto session = sessions.NewConvertSession(*NewConvertType("TableToTable"));
        auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
        source.SetSchemaName("dbo");
        source.SetItemName(table);
        auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().Dest());
        dest.SetSchemaName(DestSchema());
        dest.SetDestTableName(table);
        dest.SetLoadTypeName(loadType);
        dest.SetUpdateKeyName(key);
        dest.AfterLoad();
        for (const std::string& name : columns) dest.AddField({name, "", ""});
        return session;
    }

    // The statements the DB2 side builds for the table (the mapping of its
    // SQL Server definition and the DB2 creator), as the create-table dialog
    // shows them.
    std::string CreateStatements() {
        TTableInfoMapper mapper([this](const std::string& schema, const std::string& table) {
            return sourceFactory.GetDictionary().GetTableInfo(schema, table);
        });
        const std::unique_ptr<TTableInfo> info =
            mapper.Map(sourceFactory.GetDBType(), "dbo", kTable, destFactory.GetDBType(), "DB2INST1", kTable);
        const std::unique_ptr<TTableCreator> creator = NewTableCreator(destFactory.GetDBType());
        creator->SetTableInfo(info.get());
        creator->BuildSql();
        return creator->GetSql();
    }

    std::vector<Lines> SourceRows() {
        return RowsOf(Source(), "select " + JoinText(ColumnNames(), ",") + " from dbo." + kTable + " order by K_Int");
    }
    std::vector<Lines> DestRows() {
        Lines quoted;
        for (const std::string& name : ColumnNames()) quoted.push_back("\"" + name + "\"");
        return RowsOf(Dest(), "select " + JoinText(quoted, ",") + " from \"" + DestSchema() + "\".\"" + kTable +
                                  "\" order by \"K_Int\"");
    }

    test::TempHome home;
    TDBObjectFactory sourceFactory{"MsSql"};
    TDBObjectFactory destFactory{"DB2"};
    TDBConvertObjectFactory sourceConvert;
    TDBConvertObjectFactory destConvert;
    TZIVeDISessionObjectFactory sessions;
};

// What DB2 holds of a source value: the same text. A time(7), which DB2's
// TIME cannot hold (no fractions), arrives in a text column as the reader
// writes times: without a zero fraction.
std::string Arrived(const std::string& column, const std::string& source) {
    if (column == "C_Time" && EndsWith(source, ".0000000")) return source.substr(0, source.size() - 8);
    return source;
}

void ExpectSameValues(const std::vector<Lines>& source, const std::vector<Lines>& dest, const std::string& where) {
    ASSERT_EQ(dest.size(), source.size()) << where;
    const Lines names = ColumnNames();
    for (std::size_t row = 0; row < source.size(); ++row) {
        for (std::size_t column = 0; column < names.size(); ++column) {
            EXPECT_EQ(dest[row][column], Arrived(names[column], source[row][column]))
                << where << ": row " << row + 1 << ", column " << names[column];
        }
    }
}

// The whole matrix on a pair of servers: the created table, its values
// after the creating run, after a load in each write mode and after an
// upsert.
void RunMatrix(Sides& sides, bool compareStatements) {
    CreateSourceTable(sides.Source());
    RunIgnoringErrors(sides.Dest(), "drop table \"" + sides.DestSchema() + "\".\"" + kTable + "\"");
    const std::vector<Lines> source = sides.SourceRows();
    ASSERT_EQ(source.size(), static_cast<std::size_t>(kMatrixRows));

    if (compareStatements) {
        EXPECT_EQ(sides.CreateStatements(), test::ExpectedSql("db2-type-fidelity.sql"));
    }

    // The source's reader knows its total before it reads (SQL Server
    // counts nothing beside an open result), and reads every row.
    std::unique_ptr<TDBReader> reader = sides.sourceConvert.NewDataReader();
    reader->SourceType = "Table";
    reader->SchemaName = "dbo";
    reader->TableName = kTable;
    reader->SQL = std::string("select * from dbo.") + kTable;
    reader->Open();
    EXPECT_EQ(reader->TotalRows(), kMatrixRows);
    int read = 0;
    for (reader->GotoIndex(1); reader->HasNext(); reader->Next()) ++read;
    EXPECT_EQ(read, kMatrixRows);
    reader->Close();

    auto creating = sides.CreatingSession();
    Lines log;
    ASSERT_EQ(sides.Run(*creating, "create.ula", &log), ExitStatus::Success) << JoinText(log, "\n");
    ExpectSameValues(source, sides.DestRows(), "created");

    for (const char* mode : {"one_by_one", "values_array", "batch_operate", "auto"}) {
        const test::ScopedSetting<std::string> writeMode(&AppSettings::writeMode, mode);
        RunStatement(sides.Dest(), "delete from \"" + sides.DestSchema() + "\".\"" + kTable + "\"");
        auto loading = sides.LoadingSession("Append");
        ASSERT_EQ(sides.Run(*loading, std::string(mode) + ".uld", &log), ExitStatus::Success) << JoinText(log, "\n");
        ExpectSameValues(source, sides.DestRows(), mode);
    }

    // An upsert updates the rows there and inserts the one missing.
    RunStatement(sides.Dest(), "delete from \"" + sides.DestSchema() + "\".\"" + kTable + "\" where \"K_Int\" = 3");
    auto upsert = sides.LoadingSession("Upsert");
    ASSERT_EQ(sides.Run(*upsert, "upsert.uld", &log), ExitStatus::Success) << JoinText(log, "\n");
    ExpectSameValues(source, sides.DestRows(), "upsert");
}

// ---- on the emulators

class TypeFidelity : public testing::Test {
protected:
    // The product's classes first: registering them puts the ODBC providers
    // in place, which the emulators then replace.
    void SetUp() override {
        RegisterProductClasses();
        source.Register();
        target.Register();
    }

    ScopedClock clock_ = test::FixedClock();
    test::SqlServerEmulator source;
    test::Db2Emulator target;
};

TEST_F(TypeFidelity, EveryTypeArrivesExactlyInATableDb2TakesOnTheEmulators) {
    Sides sides([this](Connection& connection) { source.Configure(connection); },
                [this](Connection& connection) { target.Configure(connection); });
    RunMatrix(sides, true);
    // The DB2 side received exactly the statements built (and took them).
    Lines creates;
    for (const std::string& statement : target.Statements()) {
        if (StartsWith(LowerCase(statement), "create ")) creates.push_back(statement);
    }
    EXPECT_EQ(JoinText(creates, "\r\n"), test::ExpectedSql("db2-type-fidelity.sql"));
}

// An upsert into a DB2 XML column parses the text it carries (DB2 makes
// XML of text by XMLPARSE, never by a cast): rows updated and inserted hold
// the documents, a NULL stays NULL.
TEST_F(TypeFidelity, AnUpsertIntoAnXmlColumnParsesItsText) {
    Sides sides([this](Connection& connection) { source.Configure(connection); },
                [this](Connection& connection) { target.Configure(connection); });
    RunStatement(sides.Source(), "create table dbo.DOCS (ID int not null primary key, DOC xml)");
    RunStatement(sides.Source(), "insert into dbo.DOCS values (1, '<a>new</a>')");
    RunStatement(sides.Source(), "insert into dbo.DOCS values (2, '<b>\xC3\xBC</b>')");
    RunStatement(sides.Source(), "insert into dbo.DOCS values (3, NULL)");
    target.Execute("create table DB2INST1.DOCS (ID INTEGER NOT NULL PRIMARY KEY, DOC XML)");
    target.Execute("insert into DB2INST1.DOCS values (1, '<a>old</a>')");
    auto upsert = sides.LoadingSession("Upsert", "DOCS", {"ID", "DOC"}, "ID");
    Lines log;
    ASSERT_EQ(sides.Run(*upsert, "docs.uld", &log), ExitStatus::Success) << JoinText(log, "\n");
    EXPECT_EQ(RowsOf(sides.Dest(), "select ID, DOC from DB2INST1.DOCS order by ID"),
              (std::vector<Lines>{{"1", "<a>new</a>"}, {"2", "<b>\xC3\xBC</b>"}, {"3", "NULL"}}));
    bool parsed = false;
    for (const std::string& statement : target.Statements()) {
        parsed = parsed || statement.find("XMLPARSE(DOCUMENT CAST(? AS clob(2147483647)))") != std::string::npos;
    }
    EXPECT_TRUE(parsed);
}

// ---- on real servers

// Registers the ODBC provider of a server whose connection string an
// environment variable holds; false when it holds none.
bool RegisterRealServer(const char* variable, const char* provider, OdbcServerKind kind) {
    const char* connectionString = std::getenv(variable);
    if (!connectionString || !*connectionString) return false;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    RegisterProvider(std::make_shared<OdbcProvider>(provider, kind, connectionString));
    return true;
}

// The emulators registered by the fixture give way to the real servers.
TEST_F(TypeFidelity, EveryTypeArrivesExactlyInATableDb2TakesOnRealServers) {
    if (!RegisterRealServer("TABVANE_TEST_MSSQL", "SQL Server", OdbcServerKind::SqlServer) ||
        !RegisterRealServer("TABVANE_TEST_DB2", "DB2", OdbcServerKind::Db2)) {
        GTEST_SKIP() << "TABVANE_TEST_MSSQL and TABVANE_TEST_DB2 are not both set";
    }
    Sides sides([](Connection& connection) { connection.SetProviderName("SQL Server"); },
                [](Connection& connection) { connection.SetProviderName("DB2"); });
    RunMatrix(sides, false);
}

}  // namespace
}  // namespace tabvane
