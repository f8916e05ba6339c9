// The SQL file of a destination, byte for byte: encoding, the delete line
// of Replace, one statement per record with literals, null texts and date
// calls.
#include "engine/DestTables.h"
#include "engine/SqlWriter.h"
#include "platform/Text.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using TFT = TFieldType;

class SqlWriterTest : public testing::Test {
protected:
    // A DB2 table loaded by Replace, with a date format for ORDERED and a null text for NAME; the
    // test at 515 changes table_ after SetTableStruct, and the output follows that change.
    SqlWriterTest() {
        test::RegisterDB2Destination();
        test::DescribeDestTable(table_, "DB2INST1", "ORDERS",
                                {{"ID", TFT::ftInteger},
                                 {"NAME", TFT::ftString, "", "<none>"},
                                 {"ORDERED", TFT::ftDate, "yyyy-mm-dd"}},
                                "Replace");
        writer_.SetTableStruct(table_);
    }

    // Runs the writer over the records as the record loop does.
    void WriteAll(const std::vector<std::vector<std::string>>& records) {
        // Same call order as the record loop: BeforeWork, then BeginRecord, SetValue per column
        // and Write for each record, then AfterWork.
        writer_.BeforeWork();
        for (const auto& record : records) {
            writer_.BeginRecord();
            for (int i = 0; i < static_cast<int>(record.size()); ++i) writer_.SetValue(i, record[i]);
            writer_.Write(SourceRecord{});
        }
        writer_.AfterWork();
    }

    test::TempFolder folder_;
    TDBTableStruct table_;
    TSqlWriter writer_;
};

const char kInsert[] = "insert into \"DB2INST1\".\"ORDERS\" (\"ID\",\"NAME\",\"ORDERED\") \r\n  values (";

TEST_F(SqlWriterTest, ReplaceWritesTheDeleteThenOneStatementPerRecord) {
    writer_.SetFileName(folder_.File("out/orders.sql"));
    writer_.SetEncoding("UTF-8 + BOM");
    // Expected: the BOM, the delete line of Replace, then one insert per record ending ") ;" and
    // CR LF; "<NONE>", 1900-01-01 and N/A become null.
    WriteAll({{"1", "O'Brien", "2024-03-05"}, {"2", "<NONE>", "1900-01-01"}, {"3", "Zo\xC3\xAB", "N/A"}});
    EXPECT_EQ(test::ReadAll(folder_.File("out/orders.sql")),
              std::string("\xEF\xBB\xBF") + "delete from \"DB2INST1\".\"ORDERS\";\r\n" + kInsert +
                  "1,'O''Brien',TIMESTAMP_FORMAT('2024-03-05','YYYY-MM-DD')) ;\r\n" + kInsert + "2,null,null) ;\r\n" +
                  kInsert + "3,'Zo\xC3\xAB',null) ;\r\n");
    EXPECT_EQ(writer_.FieldNames(), (std::vector<std::string>{"ID", "NAME", "ORDERED"}));
    EXPECT_EQ(writer_.DestDescription(), "To File: " + folder_.File("out/orders.sql"));
}

TEST_F(SqlWriterTest, AppendInUtf16BigEndianHasNoDeleteLine) {
    table_.LoadType = "Append";
    writer_.SetFileName(folder_.File("orders.sql"));
    writer_.SetEncoding("Unicode Big Endian");
    WriteAll({{"7", "\xE2\x82\xAC", "2024-12-31"}});
    std::string utf16 = Utf8ToUtf16Le(std::string(kInsert) +
                                      "7,'\xE2\x82\xAC',TIMESTAMP_FORMAT('2024-12-31','YYYY-MM-DD')) ;\r\n");
    // The UTF-16LE text is turned big-endian by swapping each byte pair, and FE FF is put in front
    // as its mark.
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) std::swap(utf16[i], utf16[i + 1]);
    EXPECT_EQ(test::ReadAll(folder_.File("orders.sql")), "\xFE\xFF" + utf16);
}

TEST_F(SqlWriterTest, SamplesDecideTheDateFormatsLikeTheItemDoes) {
    TTableStruct source;
    source.SetFieldNames({"OrderID", "Customer", "OrderDate"});
    source.FieldTypes = {{"OrderID", TFT::ftInteger}, {"Customer", TFT::ftString}, {"OrderDate", TFT::ftDateTime}};
    ASSERT_TRUE(writer_.NeedInitBySourceTableStruct());
    ASSERT_TRUE(writer_.NeedReadSourceSample());
    writer_.InitBySourceTableStruct(source);
    // Samples in day/month/year with a time give ORDERED a format with six fraction digits, and
    // the value is padded with .000000.
    writer_.ReadSourceSample({{"1", "A", "25/03/2024 10:11:12"}, {"2", "B", "26/03/2024 00:00:00"}});
    writer_.SetFileName(folder_.File("orders.sql"));
    writer_.SetEncoding("UTF-8");
    WriteAll({{"1", "A", "25/03/2024 10:11:12"}});
    EXPECT_EQ(test::ReadAll(folder_.File("orders.sql")),
              std::string("delete from \"DB2INST1\".\"ORDERS\";\r\n") + kInsert +
                  "1,'A',TIMESTAMP_FORMAT('25/03/2024 10:11:12.000000','DD/MM/YYYY HH24:MI:SS.FF6')) ;\r\n")
        << "a datetime source loads its fractions of a second";
}

TEST_F(SqlWriterTest, AnUpdateWithoutItsKeyIsRefusedBeforeTheFileIsTouched) {
    table_.LoadType = "Update";
    table_.UpdateKey = "CODE";
    test::WriteAll(folder_.File("orders.sql"), "earlier");
    writer_.SetFileName(folder_.File("orders.sql"));
    EXPECT_THAT(test::MessageOf([&] { writer_.BeforeWork(); }), testing::HasSubstr("the update key \"CODE\""));
    // BeforeWork refuses the key before opening the file, so the old contents stay.
    EXPECT_EQ(test::ReadAll(folder_.File("orders.sql")), "earlier");
}

TEST_F(SqlWriterTest, ANumberColumnsNonNumberFailsItsRecordOnly) {
    writer_.SetFileName(folder_.File("orders.sql"));
    writer_.SetEncoding("UTF-8");
    writer_.BeforeWork();
    writer_.BeginRecord();
    // The refused value fails only this record: the next BeginRecord starts a fresh one, and only
    // record 2 is written, its empty date as null.
    EXPECT_EQ(test::MessageOf([&] { writer_.SetValue(0, "1 or 1=1"); }), "'1 or 1=1' is not a valid number.");
    writer_.BeginRecord();
    writer_.SetValue(0, "2");
    writer_.SetValue(1, "B");
    writer_.SetValue(2, "");
    writer_.Write(SourceRecord{});
    writer_.AfterWork();
    EXPECT_EQ(test::ReadAll(folder_.File("orders.sql")),
              std::string("delete from \"DB2INST1\".\"ORDERS\";\r\n") + kInsert + "2,'B',null) ;\r\n");
}

}  // namespace
}  // namespace tabvane
