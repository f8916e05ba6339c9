/*
 * Checks TTableStruct, which holds a table's field names, field types, date formats and number
 * fields. Tests fill FieldNames by hand, then either set values directly or pass rows of sample
 * text to a sampling method. That method matches each field to a row column by the field's
 * position in FieldNames.
 */
#include "dialects/db2/DB2ConvertClassInit.h"
#include "platform/Error.h"
#include "schema/TableStruct.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MessageOf;

// The parser object survives setting the same type again and survives Clear; only a different
// type, here the empty one, replaces it.
TEST(TableStruct, ClearKeepsTheDatabaseTypeAndParser) {
    RegisterDB2ConvertClasses();
    TTableStruct table;
    table.SetDBType("DB2");
    TDateFormatParser* parser = &table.DateFormatParser();
    table.SetDBType("DB2");
    EXPECT_EQ(&table.DateFormatParser(), parser) << "the same name keeps the parser";
    table.LoadType = "Append";
    table.FieldNames = {"A"};
    table.Clear();
    EXPECT_EQ(table.LoadType, "Replace");
    EXPECT_EQ(table.DBType(), "DB2");
    EXPECT_TRUE(table.FieldNames.empty());
    table.SetDBType("");
    EXPECT_NE(&table.DateFormatParser(), parser);
}

// FieldTypes is keyed by exact spelling, while DateFormats finds "ID" under the "Id" it was given.
TEST(TableStruct, FieldTypesKeepLetterCaseWhileListsIgnoreIt) {
    TTableStruct table;
    table.FieldNames = {"ID", "id"};
    table.FieldTypes["ID"] = TFieldType::ftInteger;
    table.FieldTypes["id"] = TFieldType::ftDate;
    table.DateFormats.Set("Id", "yyyy-mm-dd");
    EXPECT_FALSE(table.IsDateTimeField("ID"));
    EXPECT_TRUE(table.IsDateTimeField("id"));
    EXPECT_EQ(table.DateFormats.Value("ID"), "yyyy-mm-dd");
    // A listed name without a FieldTypes entry makes GetFieldTypeNames throw.
    EXPECT_EQ(table.GetFieldTypeNames().ToLines(), (std::vector<std::string>{"ID=ftInteger", "id=ftDate"}));
    table.FieldNames.push_back("missing");
    EXPECT_EQ(MessageOf([&] { table.GetFieldTypeNames(); }), "Item not found: missing");
}

// Column 1 of each row decides the format that replaces the marker on ORDERED.
TEST(TableStruct, AutoDetectIsReplacedByTheDetectedFormat) {
    TTableStruct table;
    table.FieldNames = {"ID", "ORDERED"};
    table.DateFormats.Set("ORDERED", "Auto Detect");
    EXPECT_TRUE(table.HasAutoDetectDateFormat());
    table.ReadSourceSample({{"1", "2024-03-05 10:11:12"}, {"2", "2024-03-06 00:00:00"}});
    EXPECT_EQ(table.DateFormats.Value("ORDERED"), "yyyy-mm-dd hh24:mi:ss");
    EXPECT_FALSE(table.HasAutoDetectDateFormat());
}

// C is index 2, but the row {"1","2"} ends at index 1; X is absent from FieldNames and gets -1,
// and the lower-case marker still counts.
TEST(TableStruct, SamplingErrorsNameTheFieldAndColumns) {
    TTableStruct table;
    table.FieldNames = {"A", "B", "C"};
    table.DateFormats.Set("C", "auto detect");
    EXPECT_EQ(MessageOf([&] { table.ReadSourceSample({{"1", "2"}}); }),
              "TTableStruct.ReadSourceSample, FieldName: C FieldIndex: 2 >  Source Column Count: 2 - 1");
    table.DateFormats.Clear();
    table.DateFormats.Set("X", "auto detect");
    EXPECT_EQ(MessageOf([&] { table.ReadSourceSample({{"1", "2", "3"}}); }),
              "TTableStruct.ReadSourceSample, FieldName: X FieldIndex: -1 >  Source Column Count: 3 - 1");
    // Every field is checked here, so B, not A, is the first one past the single column.
    EXPECT_EQ(MessageOf([&] { table.ReadSourceSampleForToFile({{"1"}}); }),
              "TTableStruct.ReadSourceSampleForToFile, FieldName: B FieldIndex: 1 >  Source Column Count: 1 - 1");
}

TEST(TableStruct, TextOutputFindsDatesAndNumbers) {
    TTableStruct table;
    table.FieldNames = {"D", "N", "T", "E", "M", "X"};
    table.ReadSourceSampleForToFile({
        {"2024-03-05", "12.5", "abc", "", "202403", "45000"},
        {"2024-03-06", "-3e2", "1", "N/A", "202404", "45001"},
    });
    EXPECT_EQ(table.DateFormats.Names(), std::vector<std::string>{"D"});
    // N accepts "-3e2" while T fails on "abc"; E holds only "" and "N/A".
    EXPECT_EQ(table.NumberFields, (std::vector<std::string>{"N", "M", "X"})) << "yyyymm is a number, not a date";
    EXPECT_FALSE(table.IsNumberField("E")) << "a column with nothing to say is not numeric";
}

// 256 characters make a memo and 255 do not; 3000000000 turns an integer column into ftFloat; a
// column of only "" and "N/A" stays ftString.
TEST(TableStruct, FieldTypesFromSamples) {
    TTableStruct table;
    table.FieldNames = {"Memo", "Short", "Date", "Int", "Big", "Float", "Text", "Empty"};
    const std::string long256(256, 'x');
    table.ReadSourceSampleForFieldTypes({
        {long256, std::string(255, '1'), "2024-03-05 10:11:12", "12", "3000000000", "1.5", "a", ""},
        {"1", "2", "2024-03-06 10:11:12", "-7", "4", "2", "b", "N/A"},
    });
    const auto type = [&](const char* name) { return FieldTypeName(table.FieldTypes.at(name)); };
    EXPECT_STREQ(type("Memo"), "ftMemo");
    EXPECT_STREQ(type("Short"), "ftFloat") << "255 characters do not make a memo";
    EXPECT_STREQ(type("Date"), "ftDateTime");
    EXPECT_STREQ(type("Int"), "ftInteger");
    EXPECT_STREQ(type("Big"), "ftFloat");
    EXPECT_STREQ(type("Float"), "ftFloat");
    EXPECT_STREQ(type("Text"), "ftString");
    EXPECT_STREQ(type("Empty"), "ftString");
}

}  // namespace
}  // namespace tabvane
