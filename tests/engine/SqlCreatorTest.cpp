// The statement builder's texts for DB2: insert, update, MERGE, the
// Replace statements, parameter names, and the literal lines of SQL files.
#include "access/SqlScanner.h"
#include "dialects/mssql/MsSqlConvertClassInit.h"
#include "dialects/mssql/MsSqlDBClassInit.h"
#include "engine/DestTables.h"
#include "engine/SqlCreator.h"
#include "log/Logger.h"
#include "platform/Text.h"
#include "support/TestHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::DestColumn;
using test::MessageOf;
using testing::HasSubstr;
using TFT = TFieldType;

// Registers the DB2 destination for each test, so every described table gets double-quote names
// and TIMESTAMP_FORMAT date calls.
class SqlCreatorTest : public testing::Test {
protected:
    SqlCreatorTest() { test::RegisterDB2Destination(); }

    // A DB2 table described and given to the builder, then prepared.
    TSqlCreator& Builder(const std::string& schema, const std::string& name, const std::vector<DestColumn>& columns,
                         const std::string& loadType = "Append", const std::string& updateKey = "") {
        // Each call describes the shared table_ again and prepares again, so one test can rebuild
        // it with new columns or load types.
        test::DescribeDestTable(table_, schema, name, columns, loadType, updateKey);
        creator_.SetTableStruct(table_);
        creator_.Prepare();
        return creator_;
    }

    // Columns are described by name alone, and the names are read back through ParamName for every
    // column.
    std::vector<std::string> ParamNames(const std::vector<std::string>& columns) {
        std::vector<DestColumn> described;
        for (const std::string& name : columns) described.push_back({name});
        Builder("S", "T", described);
        std::vector<std::string> names;
        for (int i = 0; i < creator_.ColumnCount(); ++i) names.push_back(creator_.ParamName(i));
        return names;
    }

    // One SQL-file line: the statement with every column filled in order.
    std::string Line(const std::vector<std::string>& values) {
        // FillValue returns the text with one column's parameter replaced by its literal, so the
        // columns are filled one after another into the same line.
        std::string line = creator_.BuildStatement();
        for (int i = 0; i < static_cast<int>(values.size()); ++i) line = creator_.FillValue(line, i, values[i]);
        return line;
    }

    TDBTableStruct table_;
    TSqlCreator creator_;
};

// Parameters are named p_<column>_0, and the date format goes into TIMESTAMP_FORMAT in upper case.
TEST_F(SqlCreatorTest, InsertNamesSchemaTableAndColumnsAndWrapsDatesInTheirFunction) {
    Builder("DB2ADMIN", "ORDERS", {{"ID", TFT::ftInteger}, {"ORDERED", TFT::ftTimeStamp, "yyyy-mm-dd hh24:mi:ss"}});
    EXPECT_EQ(creator_.BuildStatement(),
              "insert into \"DB2ADMIN\".\"ORDERS\" (\"ID\",\"ORDERED\") \r\n"
              "  values (:p_ID_0,TIMESTAMP_FORMAT(:p_ORDERED_0,'YYYY-MM-DD HH24:MI:SS')) ");
    EXPECT_EQ(creator_.BuildTruncate(), "truncate table \"DB2ADMIN\".\"ORDERS\"");
    EXPECT_EQ(creator_.BuildDelete(), "delete from \"DB2ADMIN\".\"ORDERS\"");
}

TEST_F(SqlCreatorTest, AMultiRowInsertRepeatsTheRowWithItsDateCall) {
    Builder("DB2ADMIN", "ORDERS", {{"ID", TFT::ftInteger}, {"ORDERED", TFT::ftTimeStamp, "yyyy-mm-dd hh24:mi:ss"}});
    creator_.BuildStatement();
    const std::string row = "(:p_ID_0,TIMESTAMP_FORMAT(:p_ORDERED_0,'YYYY-MM-DD HH24:MI:SS'))";
    EXPECT_EQ(creator_.BuildMultiRowInsert(3), "insert into \"DB2ADMIN\".\"ORDERS\" (\"ID\",\"ORDERED\") \r\n"
                                               "  values " + row + "," + row + "," + row + " ");
    // A one-row multi-row insert is exactly the plain insert.
    EXPECT_EQ(creator_.BuildMultiRowInsert(1), creator_.BuildInsert());
}

TEST_F(SqlCreatorTest, EveryLoadTypeButUpdateAndUpsertInserts) {
    for (const char* loadType : {"Append", "Replace", "REPLACE", "Struct Only", ""}) {
        // A blank schema leaves out the schema prefix; load types match without letter case, and
        // an empty one still inserts.
        Builder(" ", "T", {{"ID", TFT::ftInteger}}, loadType);
        EXPECT_EQ(creator_.BuildStatement(), "insert into \"T\" (\"ID\") \r\n  values (:p_ID_0) ") << loadType;
    }
}

TEST_F(SqlCreatorTest, UpdateSetsTheOtherColumnsWhereTheKeyMatches) {
    // Key "id" matches column ID without letter case; the key column leaves the set list and
    // becomes the where clause.
    Builder("S", "T", {{"ID", TFT::ftInteger}, {"NAME"}}, "Update", "id");
    EXPECT_EQ(creator_.BuildStatement(), "update \"S\".\"T\" set \"NAME\"=:p_NAME_0\r\nwhere \"ID\"=:p_ID_0 ");
    Builder("S", "T", {{"NAME"}, {"ID", TFT::ftInteger}, {"DAY", TFT::ftDate, "dd/mm/yyyy"}}, "update", "ID");
    EXPECT_EQ(creator_.BuildStatement(),
              "update \"S\".\"T\" set \"NAME\"=:p_NAME_0,\"DAY\"=TIMESTAMP_FORMAT(:p_DAY_0,'DD/MM/YYYY')\r\n"
              "where \"ID\"=:p_ID_0 ");
}

TEST_F(SqlCreatorTest, UpsertIsAMergeOfOneRowOfValues) {
    // The key column ID is also in the update set, and the date call sits inside the single VALUES
    // row.
    Builder("S", "T", {{"ID", TFT::ftInteger}, {"NAME"}, {"DAY", TFT::ftDate, "yyyy-mm-dd"}}, "Upsert", "ID");
    EXPECT_EQ(creator_.BuildStatement(),
              "MERGE INTO \"S\".\"T\" AS tab\r\n"
              "USING (VALUES\r\n"
              "\t(:p_ID_0,:p_NAME_0,TIMESTAMP_FORMAT(:p_DAY_0,'YYYY-MM-DD'))\r\n"
              ") AS merge (\"ID\",\"NAME\",\"DAY\")\r\n"
              "ON tab.\"ID\" = merge.\"ID\"\r\n"
              "WHEN MATCHED THEN\r\n"
              "\tUPDATE SET tab.\"ID\"=merge.\"ID\",tab.\"NAME\"=merge.\"NAME\",tab.\"DAY\"=merge.\"DAY\"\r\n"
              "WHEN NOT MATCHED THEN\r\n"
              "\tINSERT (\"ID\",\"NAME\",\"DAY\")\r\n"
              "\tVALUES (merge.\"ID\",merge.\"NAME\",merge.\"DAY\")");
}

TEST_F(SqlCreatorTest, UpdateAndUpsertWithoutALoadedKeyAreRefused) {
    struct Case {
        const char* loadType;
        const char* key;
        const char* says;
    };
    for (const Case& c : {Case{"Update", "CODE", "the update key \"CODE\" is not one of the loaded columns (ID, NAME)"},
                          Case{"Upsert", "", "no update key is given"},
                          Case{"Upsert", "ID,NAME", "the update key \"ID,NAME\" is not one of the loaded columns"}}) {
        // Builder's Prepare succeeds, so the key is checked only when BuildStatement runs.
        Builder("S", "T", {{"ID", TFT::ftInteger}, {"NAME"}}, c.loadType, c.key);
        const std::string error = MessageOf([&] { creator_.BuildStatement(); });
        // The message lists the loaded columns; "ID,NAME" counts as one unknown key, not as two
        // columns.
        EXPECT_THAT(error, HasSubstr(std::string("Load type ") + c.loadType + " into \"S\".\"T\": " + c.says));
        EXPECT_THAT(error, HasSubstr("every row of the table would be changed"));
    }
}

// No Prepare is called here: a SQL Server table gets bracket quoting and wraps each parameter in
// convert() with its type from FieldDBTypes.
TEST_F(SqlCreatorTest, SqlServerParametersAreConvertedToTheColumnType) {
    RegisterMsSqlDBClasses();
    RegisterMsSqlConvertClasses();
    TDBTableStruct table;
    table.SetDBType("MsSql");
    table.SchemaName = "dbo";
    table.TableName = "Orders";
    table.SetFieldNames({"ID", "Note"});
    table.FieldTypes = {{"ID", TFT::ftInteger}, {"Note", TFT::ftMemo}};
    table.FieldDBTypes.Set("ID", "int");
    table.FieldDBTypes.Set("Note", "nvarchar(max)");
    TSqlCreator creator;
    creator.SetTableStruct(table);
    EXPECT_EQ(creator.BuildStatement(),
              "insert into [dbo].[Orders] ([ID],[Note]) \r\n  values (convert(int,:p_ID_0),"
              "convert(nvarchar(max),:p_Note_0)) ");
    EXPECT_TRUE(creator.HasLobColumns());
    // A memo column is a large object but not a blob.
    EXPECT_FALSE(creator.HasBlobColumn());
}

TEST_F(SqlCreatorTest, ParameterNamesAreCleanedShortenedAndMadeUnique) {
    const std::string forty(40, 'x');
    const std::string twentySix = std::string(26, 'x');
    struct Case {
        std::vector<std::string> columns;
        std::vector<std::string> names;
    };
    // "Order Date" and "Order-Date" both clean to p_Order_Date_0, so the second gets _001; in the
    // A:B case the suffix goes onto the already taken name again. Name and NAME clash without
    // letter case. Forty characters give p_ + 26 + _0 = 30. When the cut name clashes, it is cut
    // to 24 to make room for _001, then _002.
    const Case cases[] = {
        {{"Order Date", "Order-Date"}, {"p_Order_Date_0", "p_Order_Date_0_001"}},
        {{"A B", "A.B", "A:B"}, {"p_A_B_0", "p_A_B_0_001", "p_A_B_0_001_001"}},
        {{"Name", "NAME"}, {"p_Name_0", "p_NAME_0_001"}},
        {{forty}, {"p_" + std::string(26, 'x') + "_0"}},
        {{forty, forty + "y", forty + "z"},
         {"p_" + twentySix + "_0", "p_" + std::string(24, 'x') + "_001", "p_" + std::string(24, 'x') + "_002"}},
        {{"per/cent", "a\r\nb", "it's", "[x]"}, {"p_per_0", "p_ab_0", "p_it_s_0", "p__x__0"}},
        // Characters the scanner would end a token at become "_" too.
        {{"a,b", "x+y=z", "c;d", "{e}", "tab\tname", "\xC3\xA4rger \xE2\x82\xAC"},
         {"p_a_b_0", "p_x_y_z_0", "p_c_d_0", "p__e__0", "p_tab_name_0", "p_\xC3\xA4rger_\xE2\x82\xAC_0"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> names = ParamNames(c.columns);
        EXPECT_EQ(names, c.names) << c.columns.front();
        for (const std::string& name : names) {
            // Each name stays within 30 characters and is found by the scanner as one whole named
            // parameter before ")".
            EXPECT_LE(Utf8Length(name), 30u) << name;
            const auto tokens = FindNamedParameters(":" + name + ")");
            ASSERT_EQ(tokens.size(), 1u) << name;
            EXPECT_EQ(tokens[0].name, name);
        }
    }
}

TEST_F(SqlCreatorTest, LongNamesAreCutAtCharactersNotBytes) {
    std::string umlauts;
    // Forty two-byte characters: the cut counts 30 characters and the result is still valid UTF-8.
    for (int i = 0; i < 40; ++i) umlauts += "\xC3\xBC";
    const std::vector<std::string> names = ParamNames({umlauts});
    EXPECT_EQ(Utf8Length(names[0]), 30u);
    EXPECT_TRUE(IsValidUtf8(names[0]));
}

TEST_F(SqlCreatorTest, SqlFileLinesCarryLiteralsNullsAndDateCalls) {
    Builder("S", "T",
            {{"ID", TFT::ftInteger}, {"NAME", TFT::ftString, "", "<none>"}, {"DAY", TFT::ftDate, "yyyy-mm-dd"},
             {"PRICE", TFT::ftBCD}});
    const std::string head = "insert into \"S\".\"T\" (\"ID\",\"NAME\",\"DAY\",\"PRICE\") \r\n  values (";
    struct Case {
        std::vector<std::string> values;
        std::string literals;
    };
    const Case cases[] = {
        {{"1", "O'Brien", "2024-03-05", "12.50"}, "1,'O''Brien',TIMESTAMP_FORMAT('2024-03-05','YYYY-MM-DD'),12.50"},
        {{"(15)", "<NONE>", "1900-01-01", "-"}, "15,null,null,null"},
        {{"2", "null", "N/A", "N/A"}, "2,null,null,null"},
        {{"3", "NULL", "", "nan"}, "3,'NULL',null,null"},
        {{"4", "line\r\nbreak", "1899-12-31", "(7.25)"}, "4,'line\r\nbreak',null,7.25"},
        {{"5", "a'&b", "2024-03-05", "--"}, "5,'a&b',TIMESTAMP_FORMAT('2024-03-05','YYYY-MM-DD'),null"},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(c.values), head + c.literals + ") ") << c.values[0];
}

TEST_F(SqlCreatorTest, ANullDateReplacesItsWholeCallAlsoInAMerge) {
    Builder("S", "T", {{"ID", TFT::ftInteger}, {"DAY", TFT::ftDate, "yyyy-mm-dd"}}, "Upsert", "ID");
    // A null date replaces its whole TIMESTAMP_FORMAT call, also inside the merge's VALUES row.
    EXPECT_THAT(Line({"1", "N/A"}), HasSubstr("\t(1,null)\r\n"));
    EXPECT_THAT(Line({"1", "2024-03-05"}), HasSubstr("\t(1,TIMESTAMP_FORMAT('2024-03-05','YYYY-MM-DD'))\r\n"));
}

TEST_F(SqlCreatorTest, OnlyWholeParameterTokensAreReplacedAndLiteralsAreNeverSearched) {
    Builder("S", "T", {{"A"}, {"A_0"}, {"B"}});
    EXPECT_EQ(creator_.ParamName(0), "p_A_0");
    // p_A_0 is a prefix of p_A_0_0, so filling column 0 must replace only the whole token.
    EXPECT_EQ(creator_.ParamName(1), "p_A_0_0");
    // Column B is filled after ":p_B_0" already sits inside a literal, yet that literal text is
    // kept as written.
    EXPECT_EQ(Line({"x :p_B_0 y", "second", "third"}),
              "insert into \"S\".\"T\" (\"A\",\"A_0\",\"B\") \r\n  values ('x :p_B_0 y','second','third') ");
}

TEST_F(SqlCreatorTest, TheFirstValueOfANumberColumnFixesItsShape) {
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    Builder("S", "T", {{"AMOUNT", TFT::ftFloat}});
    // "1.234,5" has a dot every three digits and a comma for decimals, which fixes that shape for
    // the column: "2.000,25" becomes 2000.25 and "7,5" becomes 7.5. The log shows the shape once.
    EXPECT_EQ(Line({"1.234,5"}), "insert into \"S\".\"T\" (\"AMOUNT\") \r\n  values (1234.5) ");
    EXPECT_EQ(creator_.FillValue(":p_AMOUNT_0", 0, "2.000,25"), "2000.25");
    EXPECT_EQ(creator_.FillValue(":p_AMOUNT_0", 0, "7,5"), "7.5");
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_EQ(log.CountStartingWith("[debug]\tIn TSqlCreator.ParseNumber, AMOUNT => nfNethedland"), 1);
    // Preparing again forgets the shape.
    creator_.Prepare();
    // After Prepare the shape is decided anew, and "1,500" reads the comma as a thousands mark.
    EXPECT_EQ(creator_.FillValue(":p_AMOUNT_0", 0, "1,500"), "1500");
}

TEST_F(SqlCreatorTest, ANumberColumnRefusesTextThatIsNoNumber) {
    Builder("S", "T", {{"QTY", TFT::ftInteger}});
    creator_.BuildStatement();
    EXPECT_EQ(MessageOf([&] { creator_.FillValue(":p_QTY_0", 0, "1); drop table T; --"); }),
              "'1); drop table T; --' is not a valid number.");
    // Text after the digits is also refused, and the message quotes the whole value.
    EXPECT_EQ(MessageOf([&] { creator_.FillValue(":p_QTY_0", 0, "12 abc"); }), "'12 abc' is not a valid number.");
}

TEST_F(SqlCreatorTest, FlagsAreWrittenAsWholeNumbers) {
    Builder("S", "T", {{"FLAG", TFT::ftBoolean, "", "unknown"}});
    creator_.BuildStatement();
    EXPECT_EQ(creator_.FillValue(":p_FLAG_0", 0, "Yes"), "1");
    EXPECT_EQ(creator_.FillValue(":p_FLAG_0", 0, "no"), "0");
    // An empty value and the null text, matched without letter case, both give null.
    EXPECT_EQ(creator_.FillValue(":p_FLAG_0", 0, ""), "null");
    EXPECT_EQ(creator_.FillValue(":p_FLAG_0", 0, "UNKNOWN"), "null");
}

TEST_F(SqlCreatorTest, TheNullMarkerComparesWithoutLetterCase) {
    Builder("S", "T", {{"NAME", TFT::ftString, "", "n.a."}});
    EXPECT_TRUE(creator_.IsNullMarker("name", "N.A."));
    // The column name and the marker both match without letter case, but the marker must match in
    // full.
    EXPECT_FALSE(creator_.IsNullMarker("NAME", "n.a"));
    EXPECT_FALSE(creator_.IsNullMarker("OTHER", "n.a."));
}

TEST_F(SqlCreatorTest, ColumnsAreClassedByFieldTypeOrWithoutTypesByFormatsAndSamples) {
    Builder("S", "T",
            {{"D", TFT::ftDateTime}, {"N", TFT::ftLargeint}, {"M", TFT::ftMemo}, {"B", TFT::ftBlob}, {"S"}});
    // Columns are looked up by name without letter case.
    EXPECT_TRUE(creator_.IsDateColumn("d"));
    EXPECT_TRUE(creator_.IsNumberColumn("N"));
    EXPECT_TRUE(creator_.IsLobColumn("m"));
    EXPECT_TRUE(creator_.IsLobColumn("B"));
    EXPECT_TRUE(creator_.HasBlobColumn());
    EXPECT_FALSE(creator_.IsNumberColumn("S"));

    // Once the field types are cleared, date formats and the number list class the columns, but
    // only after Prepare.
    table_.FieldTypes.clear();
    table_.DateFormats.Set("S", "yyyy-mm-dd");
    table_.NumberFields = {"N"};
    creator_.Prepare();
    EXPECT_TRUE(creator_.IsDateColumn("S"));
    EXPECT_TRUE(creator_.IsNumberColumn("n"));
    EXPECT_FALSE(creator_.HasLobColumns());
    // The date expression assumes a date-time without a field type.
    EXPECT_EQ(creator_.ValueExpression(4), "TIMESTAMP_FORMAT(:p_S_0,'YYYY-MM-DD')");
    std::map<std::string, TFieldType> source = {{"D", TFT::ftInteger}, {"X", TFT::ftString}};
    creator_.SetSourceFieldTypes(source);
    creator_.Prepare();
    EXPECT_TRUE(creator_.IsNumberColumn("D"));
    // A source type overrides the number list: integer D becomes a number, and N is no longer one.
    EXPECT_FALSE(creator_.IsNumberColumn("N"));
}

TEST_F(SqlCreatorTest, AutoDetectAndEmptyFormatsLeaveTheParameterBare) {
    Builder("S", "T", {{"A", TFT::ftDate, "auto detect"}, {"B", TFT::ftDate}});
    // Both "auto detect" and no format leave the parameter without a date call.
    EXPECT_EQ(creator_.ValueExpression(0), ":p_A_0");
    EXPECT_EQ(creator_.ValueExpression(1), ":p_B_0");
}

}  // namespace
}  // namespace tabvane
