// Runs that meet faults end the way a user can trust: a lost connection
// or transaction fails the item and says what it lost and what it left
// behind, bad files are never shared, overwritten or silently missing, and
// names with quotes reach DB2 intact.
#include "e2e/SessionRun.h"
#include "platform/Files.h"
#include "support/ScopedSetting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Fixture;
using test::FixtureValue;
using test::Lines;
using test::RowsOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kRows = 2500;

// Builds the source side: a large table to drive commit and fault counts, and a table whose own
// name and column names carry single quotes, double quotes, blanks and non-ASCII letters.
Fixture Source() {
    Fixture fixture;
    // Each generated row pairs its integer with the name "n" plus that integer, so a rejected
    // record can be checked by its ID and name.
    fixture.AddTable("dbo", "Big").Columns("ID int not null, Name nvarchar(20)").Rows(kRows, [](int i) {
        return std::vector<FixtureValue>{i, "n" + std::to_string(i)};
    });
    fixture.AddTable("dbo", "O'Brien's \"T\"")
        .Columns("ID int not null, [say \"hi\"] nvarchar(20), [Größe] nvarchar(20)")
        .Row({1, "hello", "groß"})
        .Row({2, "it's", "Ünï"});
    return fixture;
}

Fixture Target() {
    Fixture fixture;
    // The primary key on ID gives duplicate-key rejections a table to act on.
    fixture.AddTable("DB2INST1", "BIG").Columns("ID INTEGER NOT NULL, NAME VARCHAR(20)").PrimaryKey("ID");
    fixture.AddTable("DB2INST1", "O'Brien's \"T\"")
        .Columns("ID INTEGER NOT NULL, \"say \"\"hi\"\"\" VARCHAR(20), \"Größe\" VARCHAR(20)");
    return fixture;
}

class FaultRunTest : public test::SessionRunFixture {
protected:
    FaultRunTest() : SessionRunFixture(Source(), Target()) {}

    // Appends the Big table into BIG and maps only ID and NAME, so every test on the large table
    // runs the same item.
    std::unique_ptr<TConvertSession> BigSession() { return TableToTable("Big", "BIG", "Append", {"ID", "NAME"}); }

    // Counts every insert statement in the target's log, including ones that failed, so it shows
    // how far the writer got rather than how many rows remain.
    int Inserts() const {
        int inserts = 0;
        for (const test::LogEntry& entry : sides_.target.Log()) {
            if (entry.statement == test::StatementKind::Insert) ++inserts;
        }
        return inserts;
    }

    // Bad files are looked for under Documents/Tabvane in the emulated home folder.
    std::string BadFile(const std::string& name) const { return sides_.home.Documents() + "/Tabvane/" + name; }
};

// Each case breaks the unit of work at the 1500th write; with commits every 1000 records, 1000
// stay and 1500 - 1000 = 500 are lost.
TEST_F(FaultRunTest, ALostUnitOfWorkEndsTheItemSayingWhatWasLostAndWhatRemains) {
    const struct {
        const char* fault;
        std::function<void(test::ServerEmulator&)> inject;
        const char* how;
    } cases[] = {
        {"connection", [](test::ServerEmulator& db2) { db2.LoseConnectionAtWrite(1500); },
         "The connection to the database was lost"},
        {"transaction", [](test::ServerEmulator& db2) { db2.LoseTransactionAtWrite(1500); },
         "The database rolled back the transaction"},
        {"statement timeout",
         [](test::ServerEmulator& db2) {
             test::Fault timeout;  // DB2 cancels a statement that outran the statement timeout
             timeout.kinds = {test::StatementKind::Insert};
             timeout.at = 1500;
             timeout.sqlState = "57014";
             timeout.nativeCode = -952;
             timeout.message = "SQL0952N Processing was cancelled due to an interrupt.  SQLSTATE=57014";
             db2.InjectFault(timeout);
         },
         "The statement was cancelled before it finished"},
    };
    for (const auto& c : cases) {
        // The cases share one target, so rows, faults and the connection broken by the previous
        // case are reset before the next fault is injected.
        sides_.target.Execute("delete from DB2INST1.BIG");
        sides_.target.ClearFaults();
        Connection& connection = sides_.destFactory.GetConnection();
        connection.Close();  // a new session after the broken one
        connection.Open();
        c.inject(sides_.target);
        auto session = BigSession();
        // Each case gets its own session file name, so one case's output cannot pass for
        // another's.
        EXPECT_EQ(Run(*session, std::string("lost-") + c.fault + ".uld"), ExitStatus::Failed) << c.fault;
        EXPECT_EQ(sides_.target.RowCount("DB2INST1", "BIG"), 1000) << c.fault;
        // Exactly 1500 inserts means the writer stopped at the failed one instead of trying the
        // 1000 records that were left.
        EXPECT_EQ(Inserts(), 1500) << c.fault << ": no record is tried after the unit of work is gone";
        EXPECT_THAT(logLines_, Contains(HasSubstr(std::string(c.how) + ": the 500 records since the last commit "
                                                                       "are lost, so the item ends here.")))
            << c.fault;
        EXPECT_THAT(logLines_, Contains("1000 records of this item were committed before it failed and remain in "
                                        "the destination."))
            << c.fault;
        // The line count is capped so that a fault cannot flood the log with one line per lost
        // record.
        EXPECT_LT(logLines_.size(), 12u) << c.fault << ": the log stays small\n"
                                         << testing::PrintToString(logLines_);
    }
}

// The connection drops when the loop is at record 60. Read in turn, the
// next fetch fails at once; read ahead, the records read before the drop
// are still converted, and the item ends where the reading failed. Either
// way the line names the records kept, and those are the committed ones.
// The table holds more rows than the reading thread may hold ahead of the
// loop, so the drop always meets a fetch still to come, however the two
// threads are scheduled.
class LostSourceTest : public FaultRunTest, public testing::WithParamInterface<bool> {
protected:
    static constexpr int kLongRows = 10000;

    // Loads fresh fixtures into both sides before the session is built, so the Long table and LONG
    // exist when the item is planned.
    std::unique_ptr<TConvertSession> LongSession() {
        Fixture source;
        source.AddTable("dbo", "Long").Columns("ID int not null, Name nvarchar(20)").Rows(kLongRows, [](int i) {
            return std::vector<FixtureValue>{i, "n" + std::to_string(i)};
        });
        sides_.source.Load(source);
        Fixture target;
        target.AddTable("DB2INST1", "LONG").Columns("ID INTEGER NOT NULL, NAME VARCHAR(20)").PrimaryKey("ID");
        sides_.target.Load(target);
        return TableToTable("Long", "LONG", "Append", {"ID", "NAME"});
    }
};

TEST_P(LostSourceTest, ALostSourceConnectionEndsTheItemWithAClearLine) {
    const bool readAhead = GetParam();
    // The test parameter chooses between reading in turn (false) and reading ahead (true).
    test::ScopedSetting setting(&AppSettings::readAhead, readAhead);
    auto session = LongSession();
    int records = 0;
    // The pump is called once per record in the loop, so the count reaches 60 while the loop is at
    // record 60 and the source drops there.
    const ExitStatus outcome = Run(*session, "source.uld", [&](TSessionExecutor&) {
        SetMessagePump([&] {
            if (++records == 60) sides_.source.DropConnections();
        });
    });
    EXPECT_EQ(outcome, ExitStatus::Failed);
    EXPECT_THAT(logLines_, Contains(HasSubstr("Reading the source failed at record ")));
    EXPECT_THAT(logLines_, Contains(HasSubstr("SQLSTATE 08S01")));
    // How much was kept depends on how far reading ahead got, so the expected log line is built
    // from the actual row count.
    const std::int64_t kept = sides_.target.RowCount("DB2INST1", "LONG");
    EXPECT_LT(kept, kLongRows);
    EXPECT_THAT(logLines_, Contains(std::to_string(kept) + " records of this item were committed before it failed "
                                                           "and remain in the destination."));
    // Commits come in blocks of 1000, so any count that is not a multiple of 1000 would mean
    // uncommitted rows survived.
    EXPECT_EQ(kept % 1000, 0) << "what was not committed is rolled back";
    if (!readAhead) {
        // Read in turn, the drop at record 60 comes before the first commit at 1000, so nothing
        // remains.
        EXPECT_EQ(kept, 0);
    }
}

// Runs the test once with each value of testing::Bool(): false, then true.
INSTANTIATE_TEST_SUITE_P(InTurnAndAhead, LostSourceTest, testing::Bool());

TEST_F(FaultRunTest, ARunWritesABadFileOfItsOwnAndLeavesOthersAlone) {
    // A bad file left by another run already has the plain name, so this run has to choose the
    // next free name, big_bad.2.csv.
    test::WriteAll(BadFile("big_bad.csv"), "another run's rejected rows");
    sides_.target.DuplicateKeyAtWrite(3);
    auto session = BigSession();
    EXPECT_EQ(Run(*session, "clash.uld"), ExitStatus::Partly);
    EXPECT_THAT(logLines_, Contains(HasSubstr("Please see the Bad File: " + BadFile("big_bad.2.csv") + ".")));
    // The bad file starts with a UTF-8 byte order mark and holds the rejected record ID 3, "n3",
    // as a quoted CSV line ending in CRLF.
    EXPECT_EQ(test::ReadAll(BadFile("big_bad.2.csv")), "\xEF\xBB\xBF\"3\",\"n3\"\r\n");
    // A clean run afterwards deletes neither.
    sides_.target.ClearFaults();
    sides_.target.Execute("delete from DB2INST1.BIG");
    auto clean = BigSession();
    // With no rejections the clean run writes no bad file: neither existing file is touched and no
    // big_bad.3.csv appears.
    EXPECT_EQ(Run(*clean, "clean.uld"), ExitStatus::Success);
    EXPECT_EQ(test::ReadAll(BadFile("big_bad.csv")), "another run's rejected rows");
    EXPECT_TRUE(FileExists(BadFile("big_bad.2.csv")));
    EXPECT_FALSE(FileExists(BadFile("big_bad.3.csv")));
}

TEST_F(FaultRunTest, RejectedRowsThatCannotBeSavedFailTheRunAndSaySo) {
    // A plain file sits where the bad files' folder should be, so the folder cannot be created and
    // no bad file can be written.
    test::WriteAll(sides_.home.Documents() + "/Tabvane", "a file where the bad files' folder goes");
    sides_.target.DuplicateKeyAtWrite(3);
    sides_.target.DuplicateKeyAtWrite(7);
    auto session = BigSession();
    EXPECT_EQ(Run(*session, "unwritable.uld"), ExitStatus::Failed);
    // Only the two rejected records are missing, so the other records still load even though the
    // run fails.
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "BIG"), kRows - 2);
    EXPECT_THAT(logLines_, Contains(HasSubstr("The bad file \"" + BadFile("big_bad.csv") + "\" cannot be written: ")));
    EXPECT_THAT(logLines_, Contains("2 rejected records could not be saved to the bad file and are lost."));
}

TEST_F(FaultRunTest, NamesWithQuotesBlanksAndLettersBeyondAsciiLoadExactly) {
    // The same quoted names are used on both sides, so any change in escaping would show up as a
    // missing table or column.
    auto session = TableToTable("O'Brien's \"T\"", "O'Brien's \"T\"", "Append", {"ID", "say \"hi\"", "Größe"});
    EXPECT_EQ(Run(*session, "quotes.uld"), ExitStatus::Success) << testing::PrintToString(logLines_);
    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "O'Brien's \"T\""),
                ElementsAre(Lines{"1", "hello", "groß"}, Lines{"2", "it's", "Ünï"}));
    // The insert quotes every identifier and doubles the double quotes inside them, while the
    // single quotes in the table name stay as they are.
    EXPECT_THAT(test::WritesOf(sides_.target).front(),
                HasSubstr("insert into \"DB2INST1\".\"O'Brien's \"\"T\"\"\" (\"ID\",\"say \"\"hi\"\"\",\"Größe\")"));
}

}  // namespace
}  // namespace tabvane
