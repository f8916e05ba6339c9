// Values arrive as they left: a NULL stays NULL and an empty text stays
// empty in every kind of column, fractions of a second survive, an upsert
// is a statement DB2 accepts, and dates detected per record load.
#include "e2e/SessionRun.h"
#include "session/QuerySourceOptions.h"
#include "session/TableSourceOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

using test::Fixture;
using test::FixtureValue;
using test::Lines;
using test::RowsOf;
using test::WritesOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

const Lines kColumns = {"ID", "NOTE", "MEMO", "BIN", "QTY", "STAMP", "FLAG"};

// One row of NULLs, one of empty values, one of values.
Fixture Source() {
    Fixture fixture;
    fixture.AddTable("dbo", "Mixed")
        .Columns("ID int not null, NOTE nvarchar(20), MEMO nvarchar(max), BIN varbinary(8), QTY int, "
                 "STAMP datetime2(7), FLAG bit")
        .Row({1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})
        .Row({2, "", "", FixtureValue::Bytes(""), nullptr, nullptr, nullptr})
        .Row({3, "x", "long text", FixtureValue::Bytes(std::string("\x0A\xFF", 2)), 5,
              "2024-03-05 10:11:12.1234567", 1});
    fixture.AddTable("dbo", "Days").Columns("ID int not null, DAY varchar(30)");
    return fixture;
}

Fixture Target() {
    Fixture fixture;
    fixture.AddTable("DB2INST1", "MIXED")
        .Columns("ID INTEGER NOT NULL, NOTE VARCHAR(20), MEMO CLOB, BIN VARCHAR(8) FOR BIT DATA, QTY INTEGER, "
                 "STAMP TIMESTAMP, FLAG BOOLEAN")
        .PrimaryKey("ID");
    fixture.AddTable("DB2INST1", "DAYS").Columns("ID INTEGER NOT NULL, DAY TIMESTAMP").PrimaryKey("ID");
    return fixture;
}

// What the table holds after the three rows arrived intact: NULL where the
// source had NULL, empty where it had empty values.
const std::vector<Lines> kArrived = {
    {"1", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
    {"2", "", "", "", "NULL", "NULL", "NULL"},
    {"3", "x", "long text", "\n\xFF", "5", "2024-03-05 10:11:12.123456", "1"},
};

class DataFidelityTest : public test::SessionRunFixture {
protected:
    DataFidelityTest() : SessionRunFixture(Source(), Target()) {}

    // A Table To Table session of dbo.Mixed into MIXED; STAMP keeps the
    // format a stored session has, without a fraction.
    std::unique_ptr<TConvertSession> MixedSession(const std::string& loadType) {
        auto session = TableToTable("Mixed", "MIXED", loadType, kColumns);
        TableDest(*session).Formats.Set("STAMP", "yyyy-mm-dd hh24:mi:ss");
        return session;
    }

    // The rows of MIXED by ID.
    std::vector<Lines> Mixed() {
        std::vector<Lines> rows = RowsOf(sides_.target, "DB2INST1", "MIXED");
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void FillTargetWithOtherValues() {
        for (int id = 1; id <= 3; ++id) {
            sides_.target.Execute("insert into DB2INST1.MIXED values (" + std::to_string(id) +
                                  ", 'old', 'old', x'01', 9, '2000-01-01 00:00:00', false)");
        }
    }
};

TEST_F(DataFidelityTest, NullsAndEmptyValuesArriveApartByAppendUpdateAndUpsert) {
    for (const std::string loadType : {"Append", "Update", "Upsert"}) {
        sides_.target.Execute("delete from DB2INST1.MIXED");
        // An update finds every row; an upsert updates one and inserts two.
        if (loadType == "Update") FillTargetWithOtherValues();
        if (loadType == "Upsert") {
            sides_.target.Execute("insert into DB2INST1.MIXED values (2, 'old', 'old', x'01', 9, "
                                  "'2000-01-01 00:00:00', false)");
        }
        auto session = MixedSession(loadType);
        EXPECT_EQ(Run(*session, "mixed.uld"), ExitStatus::Success) << loadType;
        EXPECT_EQ(Mixed(), kArrived) << loadType;
    }
}

TEST_F(DataFidelityTest, AnUpsertTypesEveryBareParameterOfItsSourceRow) {
    auto session = MixedSession("Upsert");
    EXPECT_EQ(Run(*session, "upsert.uld"), ExitStatus::Success);
    const Lines writes = WritesOf(sides_.target);
    ASSERT_FALSE(writes.empty());
    // Strings are cast to their longest kind: a value too long for its
    // column fails on assignment instead of being cut by the cast.
    EXPECT_THAT(writes[0], HasSubstr("USING (VALUES\r\n\t(CAST(? AS integer),CAST(? AS varchar(32672)),"
                                     "CAST(? AS clob(2147483647)),CAST(? AS varchar(32672) for bit data),"
                                     "CAST(? AS integer),TIMESTAMP_FORMAT(?,'YYYY-MM-DD HH24:MI:SS.FF6'),"
                                     "CAST(? AS boolean))"));
    EXPECT_THAT(writes[0], HasSubstr("[1, NULL, NULL, NULL, NULL, NULL, NULL]"));
}

TEST_F(DataFidelityTest, TheSqlFileWritesNullAndEmptyTextApart) {
    auto session = MixedSession("Upsert");
    const std::string sqlFile = sides_.home.File("mixed.sql");
    TTableDestOptions& dest = TableDest(*session);
    dest.SetSqlFileName(sqlFile);
    dest.SetSqlFileEncoding("UTF-8");
    EXPECT_EQ(Run(*session, "tofile.uld"), ExitStatus::Success);
    const std::string text = test::ReadAll(sqlFile);
    EXPECT_THAT(text, HasSubstr("(CAST(1 AS integer),CAST(null AS varchar(32672)),CAST(null AS clob(2147483647)),"
                                "CAST(null AS varchar(32672) for bit data),CAST(null AS integer),"
                                "CAST(null AS timestamp(12)),CAST(null AS boolean))"));
    EXPECT_THAT(text, HasSubstr("(CAST(2 AS integer),CAST('' AS varchar(32672)),CAST('' AS clob(2147483647)),"
                                "CAST(X'' AS varchar(32672) for bit data),CAST(null AS integer),"));
    EXPECT_THAT(text, HasSubstr("CAST(X'0AFF' AS varchar(32672) for bit data)"));
}

TEST_F(DataFidelityTest, TheBadFileWritesNullUnquotedAndEmptyTextQuoted) {
    FillTargetWithOtherValues();  // every appended row meets its key
    auto session = MixedSession("Append");
    EXPECT_EQ(Run(*session, "clash.uld"), ExitStatus::Partly);
    const std::string badFile = sides_.home.Documents() + "/Tabvane/mixed_bad.csv";
    EXPECT_EQ(test::ReadAll(badFile),
              "\xEF\xBB\xBF"
              "\"1\",,,,,,\r\n"
              "\"2\",\"\",\"\",\"\",,,\r\n"
              "\"3\",\"x\",\"long text\",\"0AFF\",\"5\",\"2024-03-05 10:11:12.1234567\",\"1\"\r\n");
    EXPECT_THAT(logLines_, Contains(HasSubstr("Col: 1  Value: <null>  Length: 0")));
}

TEST_F(DataFidelityTest, DatesDetectedPerRecordLoadInOneLayout) {
    sides_.source.Execute("insert into dbo.Days values (1, '2024-03-05 10:11:12'), (2, '2024/03/06'), "
                          "(3, '07 Mar 2024'), (4, '2024-03-08T09:10:11.250'), (5, 'not a date')");
    auto session = sides_.NewSession("QueryToTable");
    dynamic_cast<TQuerySourceOptions&>(session->SourceSet().Source()).SetQueryText("select ID, DAY from dbo.Days");
    TTableDestOptions& dest = TableDest(*session);
    dest.SetSchemaName("DB2INST1");
    dest.SetDestTableName("DAYS");
    dest.SetLoadTypeName("Append");
    dest.AfterLoad();
    dest.AddField({"ID", "", ""});
    dest.AddField({"DAY", "detect per record", ""});
    EXPECT_EQ(Run(*session, "days.ulq"), ExitStatus::Partly);
    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "DAYS"),
                ElementsAre(Lines{"1", "2024-03-05 10:11:12"}, Lines{"2", "2024-03-06 00:00:00"},
                            Lines{"3", "2024-03-07 00:00:00"}, Lines{"4", "2024-03-08 09:10:11.25"}));
    EXPECT_THAT(WritesOf(sides_.target).front(),
                HasSubstr("TIMESTAMP_FORMAT(?,'YYYY-MM-DD HH24:MI:SS.FF6'))  [1, '2024-03-05 10:11:12.000000']"));
    EXPECT_THAT(logLines_, Contains(HasSubstr("'not a date' is not a date and time in any format that \"detect per "
                                              "record\" knows")));
    // A query's bad file has no table name to take.
    EXPECT_EQ(test::ReadAll(sides_.home.Documents() + "/Tabvane/_bad.csv"), "\xEF\xBB\xBF\"5\",\"not a date\"\r\n");
}

}  // namespace
}  // namespace tabvane
