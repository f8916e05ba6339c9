// Source and destination options on the emulators: their keys, their
// statements and texts, and what they read back.
#include "platform/IniDocument.h"
#include "session/ModelFiles.h"
#include "session/EmulatedSides.h"
#include "session/QuerySourceOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MessageOf;
using test::WriteAll;

// Each test gets fresh emulated sides loaded with the sample SQL Server and DB2 tables, so no data
// or file is shared between tests.
class OptionsTest : public testing::Test {
protected:
    OptionsTest() : sides_(test::SampleSource(), test::SampleTarget()) {}

    // Writes the text to options.uld in the temporary home and returns its path; each call
    // overwrites the file that an earlier call wrote.
    std::string File(const std::string& text) {
        const std::string path = sides_.home.File("options.uld");
        WriteAll(path, text);
        return path;
    }

    test::EmulatedSides sides_;
};

// Covers table source, query source and table destination options saved into separate sections of
// one file and read back, with section names given in other letter cases.
TEST_F(OptionsTest, OptionsSavedIntoASessionSectionLoadTheSame) {
    const std::string path = sides_.home.File("options.uld");
    TTableSourceOptions table(sides_.Context());
    table.SetSchemaName("dbo");
    table.SetItemName("Order Details");
    table.MapColumns = true;
    table.AddColumn(2, "Qty");
    TQuerySourceOptions query(sides_.Context());
    query.SetQueryText("select 1 as One\r\nfrom dbo.Orders");
    TTableDestOptions dest(sides_.Context());
    dest.SetSchemaName("DB2INST1");
    dest.SetDestTableName("ORDERS");
    dest.SetLoadTypeName("Update");
    dest.SetUpdateKeyName("ID");
    dest.SetSqlFileName("/tmp/out.sql");
    dest.SetSqlFileEncoding("UTF-8");
    // AfterLoad reads DB2INST1.ORDERS from the target before the field is mapped, so the
    // destination knows the ORDERED column when its format is set.
    dest.AfterLoad();
    dest.AddField({"ORDERED", "yyyy-mm-dd hh24:mi:ss", "none"});

    // Each kind in a section of its own; the first table of each pair is
    // compared with a fresh one that read the section.
    test::SaveModel(table, path, "Table");
    test::SaveModel(query, path, "Query");
    test::SaveModel(dest, path, "Dest");
    TTableSourceOptions table2(sides_.Context());
    TQuerySourceOptions query2(sides_.Context());
    TTableDestOptions dest2(sides_.Context());
    // Fresh options must differ first, so the later SameAs checks show that loading, not defaults,
    // made them equal.
    EXPECT_FALSE(table2.SameAs(table));
    EXPECT_FALSE(query2.SameAs(query));
    EXPECT_FALSE(dest2.SameAs(dest));
    // The names "table" and "QUERY" find the sections written as "Table" and "Query".
    test::LoadModel(table2, path, "table");
    test::LoadModel(query2, path, "QUERY");
    test::LoadModel(dest2, path, "Dest");
    EXPECT_TRUE(table2.SameAs(table));
    EXPECT_TRUE(query2.SameAs(query));
    EXPECT_TRUE(dest2.SameAs(dest));
    // The item name set above reads back as the table name.
    EXPECT_EQ(table2.TableName(), "Order Details");
    EXPECT_EQ(dest2.FieldFormat(0), "yyyy-mm-dd hh24:mi:ss");
    EXPECT_EQ(dest2.FieldNullIf(0), "none");
    EXPECT_FALSE(table2.SameAs(query2)) << "options of different kinds never match";
}

// A file with only the Schema and Table keys is read by both a source and a destination, and each
// takes Table as its own table name.
TEST_F(OptionsTest, OlderKeysNameTheSameTable) {
    const std::string path = File("[Load]\r\nSchema=dbo\r\nTable=Customers\r\n");
    TTableSourceOptions source(sides_.Context());
    TTableDestOptions dest(sides_.Context());
    test::LoadModel(source, path, "Load");
    EXPECT_EQ(source.SchemaName(), "dbo");
    EXPECT_EQ(source.TableName(), "Customers");
    test::LoadModel(dest, path, "Load");
    EXPECT_EQ(dest.SchemaName(), "dbo");
    EXPECT_EQ(dest.DestTableName(), "Customers");
}

TEST_F(OptionsTest, FieldListsOfOlderFilesAndTheirFaults) {
    TTableDestOptions dest(sides_.Context());
    dest.SetSchemaName("DB2INST1");
    dest.SetDestTableName("ORDERS");
    dest.AfterLoad();
    // "," between the parts when the value has no ";"; three parts are
    // name, type and NULLIF.
    test::LoadModel(dest, File("[Load]\r\nDestTable=ORDERS\r\nFields=ID,INTEGER,,|NAME,VARCHAR,-\r\n"), "Load");
    // The value holds two entries separated by "|", each giving one field.
    ASSERT_EQ(dest.FieldCount(), 2);
    EXPECT_EQ(dest.FieldName(1), "NAME");
    EXPECT_EQ(dest.FieldNullIf(1), "-");
    // A format from a file stays on any field; one set on the mapping page
    // stays only on date and time fields.
    test::LoadModel(dest, File("[Load]\r\nDestTable=ORDERS\r\nDestFields=NAME;VARCHAR(50);yyyy;\r\n"), "Load");
    // A format read from the file stays even though NAME is a VARCHAR column.
    EXPECT_EQ(dest.FieldFormat(0), "yyyy");
    dest.AfterLoad();
    dest.ClearFields();
    dest.AddField({"NAME", "yyyy", ""});
    dest.AddField({"ORDERED", "yyyy", ""});
    EXPECT_EQ(dest.FieldFormat(0), "");
    EXPECT_EQ(dest.FieldFormat(1), "yyyy");
    // Its second entry has only a name and a type, and the whole load fails with a parse error.
    EXPECT_EQ(MessageOf([&] {
                  test::LoadModel(dest, File("[Load]\r\nDestFields=ID;INTEGER;;|NAME;VARCHAR\r\n"), "Load");
              }),
              "TTableDestOptions.LoadFromFile, Parse Fields Error.");
}

// A table destination stores its load type as 0 to 3 and writes UpdateKey only for Update and
// Upsert, although every case sets the key to ID.
TEST_F(OptionsTest, LoadTypesAreNumbersInATableDestinationAndTextsInASet) {
    struct Case {
        const char* loadType;
        const char* written;    // "LoadType" in the file, "" for none
        const char* updateKey;  // "UpdateKey" in the file, "-" for none
        const char* readBack;
    };
    const Case cases[] = {
        {"Append", "0", "-", "Append"}, {"Replace", "1", "-", "Replace"}, {"Update", "2", "ID", "Update"},
        {"Upsert", "3", "ID", "Upsert"}, {"", "1", "-", "Replace"},
        // Only sets of tables create them without rows; a table destination
        // stores no number for it and reads the default.
        {"Struct Only", "", "-", "Append"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadType);
        // Each case gets its own file name, such as "lt0Append.uld" or "ltStruct Only.uld", so no
        // case reads another case's keys.
        const std::string path = sides_.home.File(std::string("lt") + c.written + c.loadType + ".uld");
        TTableDestOptions dest(sides_.Context());
        dest.SetDestTableName("ORDERS");
        dest.SetLoadTypeName(c.loadType);
        dest.SetUpdateKeyName("ID");
        test::SaveModel(dest, path, "Load");
        const IniDocument file(path);
        EXPECT_EQ(file.ReadValue("Load", "LoadType").value_or(""), c.written);
        EXPECT_EQ(file.ReadValue("Load", "UpdateKey").value_or("-"), c.updateKey);
        TTableDestOptions read(sides_.Context());
        test::LoadModel(read, path, "Load");
        EXPECT_EQ(read.LoadTypeName(), c.readBack);
        // Without a stored UpdateKey, the key reads back empty.
        EXPECT_EQ(read.UpdateKeyName(), std::string(c.updateKey) == "-" ? "" : c.updateKey);
    }
    // A number outside 0..3 leaves the load type as it was.
    TTableDestOptions dest(sides_.Context());
    dest.SetLoadTypeName("Update");
    test::LoadModel(dest, File("[Load]\r\nLoadType=7\r\n"), "Load");
    EXPECT_EQ(dest.LoadTypeName(), "Update");
    // The set's batch options read older numbers the other way round.
    for (const auto& [stored, loadType] : std::vector<std::pair<std::string, std::string>>{
             {"0", "Replace"}, {"1", "Append"}, {"Struct Only", "Struct Only"}}) {
        TDestBatchDBOptions batch;
        test::LoadModel(batch, File("[Load]\r\nLoadType=" + stored + "\r\n"), "Load");
        EXPECT_EQ(batch.LoadType, loadType) << stored;
    }
}

// The table source trims the item name it is given and reads columns and sample rows from the
// emulated table. It builds its statement from the columns in the order they were added.
TEST_F(OptionsTest, TableSourceStatementsAndTexts) {
    TTableSourceOptions source(sides_.Context());
    source.SetSchemaName("dbo");
    source.SetItemName(" Order Details ");
    EXPECT_EQ(source.GetSourceText(), "DB: SourceDb, Table: dbo.Order Details");
    EXPECT_EQ(source.GetItemName(), "Order Details");
    source.SetItemName("Order Details");
    source.ReadSample();
    EXPECT_EQ(source.OriginColumns, (std::vector<std::string>{"OrderID", "Product", "Qty"}));
    // Sample values come back as text, in the table's column order.
    EXPECT_EQ(source.SampleRowList, (SampleRows{{"1", "Tea", "2"}, {"2", "Coffee", "1"}}));
    source.AddColumn(2, "Qty");
    source.AddColumn(0, "OrderID");
    // Names are bracket-quoted and follow AddColumn order, and SelectedSampleRows reorders each
    // sample the same way: {"1","Tea","2"} becomes {"2","1"}.
    EXPECT_EQ(source.SelectSql(), "select [Qty],[OrderID] from [dbo].[Order Details]");
    EXPECT_EQ(source.SelectedSampleRows(), (SampleRows{{"2", "1"}, {"1", "2"}}));
}

TEST_F(OptionsTest, QuerySourceTextsAndTheStatementSent) {
    TQuerySourceOptions source(sides_.Context());
    // With no query, the item name is "Data".
    EXPECT_EQ(source.GetItemName(), "Data");
    const std::string short84(84, 'x');
    const std::string long85(85, 'y');
    source.SetQueryText(short84);
    EXPECT_EQ(source.GetSourceText(), short84);
    // Up to 84 characters show whole; 85 show the first 80 followed by " ...".
    source.SetQueryText(long85);
    EXPECT_EQ(source.GetSourceText(), std::string(80, 'y') + " ...");
    // SentSql trims spaces and drops one trailing semicolon, so ";;" keeps one; semicolons inside
    // quotes and not at the end stay.
    const std::pair<const char*, const char*> sent[] = {
        {" select * from dbo.Orders;  ", "select * from dbo.Orders"},
        {"select * from dbo.Orders;;", "select * from dbo.Orders;"},
        {"select ';' as x from dbo.Orders where Name = 'a;'", "select ';' as x from dbo.Orders where Name = 'a;'"},
    };
    for (const auto& [sql, expected] : sent) {
        source.SetQueryText(sql);
        EXPECT_EQ(source.SentSql(), expected);
    }
    source.SetQueryText("select Name, ID from dbo.Orders where ID > 1;");
    // PrepareConvert runs the query on the source: columns come in select order, the two rows with
    // ID above 1 are read, and the nvarchar Name is typed ftWideString.
    source.PrepareConvert();
    EXPECT_EQ(source.OriginColumns, (std::vector<std::string>{"Name", "ID"}));
    EXPECT_EQ(source.SampleRowList.size(), 2u);
    EXPECT_EQ(source.FieldTypes().ToLines(), (std::vector<std::string>{"Name=ftWideString", "ID=ftInteger"}));
}

// AfterLoad reads the ORDERS columns, and PrepareConvert checks every mapped field against them.
TEST_F(OptionsTest, TableDestinationReadsItsStructureAndRefusesFieldsItLacks) {
    TTableDestOptions dest(sides_.Context());
    EXPECT_EQ(dest.SchemaName(), "DB2INST1") << "the target's default schema";
    dest.SetDestTableName("ORDERS");
    EXPECT_EQ(dest.GetDestText(), "DB: TARGETDB, Table: DB2INST1.ORDERS");
    dest.AfterLoad();
    EXPECT_EQ(dest.AllFieldNames(), (std::vector<std::string>{"ID", "NAME", "ORDERED", "AMOUNT"}));
    dest.MapAllFieldsAutoDetect();
    EXPECT_EQ(dest.FieldCount(), 4);
    // MapAllFieldsAutoDetect maps all four columns, but the format map gains an entry for the
    // TIMESTAMP column alone.
    EXPECT_EQ(dest.Formats.ToLines(), std::vector<std::string>{"ORDERED=auto detect"}) << "dates only";
    // Mapped fields in any letter case take the table's spelling.
    dest.ClearFields();
    dest.AddField({"name", "", ""});
    dest.AddField({"Id", "", ""});
    dest.PrepareConvert();
    EXPECT_EQ(dest.TableStruct().FieldNames, (std::vector<std::string>{"NAME", "ID"}));
    // Without an SQL file the writer class is TDB2Writer; once a file name is set, a fresh
    // PrepareConvert switches to TSqlWriter.
    EXPECT_EQ(dest.DataWriter().ClassName(), "TDB2Writer");
    dest.SetSqlFileName(sides_.home.File("out.sql"));
    dest.PrepareConvert();
    EXPECT_EQ(dest.DataWriter().ClassName(), "TSqlWriter");
    dest.AddField({"SHIPPED", "", ""});
    // A mapped field absent from the table stops PrepareConvert with a message that includes the
    // destination text.
    EXPECT_EQ(MessageOf([&] { dest.PrepareConvert(); }),
              "The destination table DB: TARGETDB, Table: DB2INST1.ORDERS has no field \"SHIPPED\". Map the fields "
              "of this item again.");
}

}  // namespace
}  // namespace tabvane
