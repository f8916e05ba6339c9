/*
 * Runs one conversion item through TGridDataConverter over memory readers and writers and checks
 * what the record loop does: where the error limit stops it, how each kind of error is worded and
 * logged, what goes to the bad file, how claimed, unknown and windowed totals bound the reading,
 * and how a stop, the message pump and the writer's begin and end of work take part. Each test
 * builds its reader and item, hands the item to the converter, runs Execute, then reads the
 * writer's records, the status and the lines the log appender caught.
 */
#include "engine/FilterDataReader.h"
#include "engine/GridDataConverter.h"
#include "engine/MessagePump.h"
#include "engine/MemoryItem.h"
#include "log/Logger.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MemoryItem;
using test::MemoryReader;
using test::MemoryWriter;
using test::NumberedRows;
using test::RecordingAppender;


// A loop over one memory item, with a temporary home for its bad file.
class RecordLoopTest : public testing::Test {
protected:
    // The appender is added before any test runs and removed on teardown, so log_ catches only
    // lines of this test's run.
    RecordLoopTest() { GetGlobalLogger().AddAppender(log_); }
    ~RecordLoopTest() override { GetGlobalLogger().RemoveAppender(log_); }

    // Parses the first column back to a number, so a test can compare the written records with a
    // list of ids.
    std::vector<int> WrittenIds() const {
        std::vector<int> ids;
        for (const auto& record : writer_.written) ids.push_back(std::stoi(record[0]));
        return ids;
    }

    test::TempHome home_;
    RecordingAppender log_;
    MemoryWriter writer_{{"ID"}};
    TGridDataConverter converter_;
};

// With two errors allowed, the third failing record exceeds the limit, so the loop stops before it
// reads record 4.
TEST_F(RecordLoopTest, ErrorLimitEndsTheLoopBeforeTheRecordAfterTheExcess) {
    MemoryReader reader({"ID"}, NumberedRows(10));
    reader.badFileName = home_.File("orders_bad.csv");
    writer_.failWrite = [](const auto& record) { return std::stoi(record[0]) <= 3; };
    MemoryItem item(reader, writer_);
    item.errorsToAllow = 2;
    converter_.SetConvertItem(&item);
    converter_.Execute();
    EXPECT_TRUE(writer_.written.empty()) << "record 4 is not converted";
    EXPECT_EQ(converter_.Status().ErrorCount, 3);
    EXPECT_EQ(converter_.Status().StopReason, "Maxinum error count (2) exceeded. ");
    EXPECT_TRUE(log_.Has("[info]\tMaxinum error count (2) exceeded. "));
    // The bad file begins with a UTF-8 byte order mark and holds each rejected record as one
    // quoted CSV line.
    EXPECT_EQ(test::ReadAll(reader.badFileName), "\xEF\xBB\xBF\"1\"\r\n\"2\"\r\n\"3\"\r\n");
}

// No errorsToAllow is set, so the limit stays at 0 and all 30 records are tried and rejected.
TEST_F(RecordLoopTest, LimitZeroConvertsAndFailsEveryRecord) {
    MemoryReader reader({"ID"}, NumberedRows(30));
    reader.badFileName = home_.File("t_bad.csv");
    writer_.failWrite = [](const auto&) { return true; };
    MemoryItem item(reader, writer_);
    converter_.SetConvertItem(&item);
    converter_.Execute();
    EXPECT_EQ(converter_.Status().ErrorCount, 30);
    EXPECT_EQ(converter_.Status().Succeeded, 0);
    // Of 30 rejections only the first five log at the error level and the first twenty write a
    // debug line; a single debug line then notes that more than 20 errors occurred.
    EXPECT_EQ(log_.CountStartingWith("[error]\tduplicate key"), 5) << "only five record errors reach the error level";
    EXPECT_EQ(log_.CountStartingWith("[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write  Row "), 20);
    EXPECT_EQ(log_.CountStartingWith("[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"),
              1);
    EXPECT_TRUE(log_.Has("[error]\tPlease see the Bad File: " + reader.badFileName + "."));
}

TEST_F(RecordLoopTest, ReaderClaimingFewerRowsStopsAtItsTotal) {
    MemoryReader reader({"ID"}, NumberedRows(12));
    // Two rows beyond the claimed total are never read, so reading ends at 10 records.
    reader.claimedTotal = 10;
    MemoryItem item(reader, writer_);
    converter_.SetConvertItem(&item);
    converter_.Execute();
    EXPECT_EQ(WrittenIds().size(), 10u);
    EXPECT_EQ(converter_.Status().Succeeded, 10);
}

TEST_F(RecordLoopTest, UnknownTotalReadsToTheEnd) {
    MemoryReader reader({"ID"}, NumberedRows(7));
    reader.unknownTotal = true;
    MemoryItem item(reader, writer_);
    converter_.SetConvertItem(&item);
    converter_.Execute();
    EXPECT_EQ(WrittenIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // An unknown total is replaced by the count of records read once the run ends cleanly.
    EXPECT_EQ(converter_.Status().TotalRows, 7) << "the count becomes the total of a clean run";
}

TEST_F(RecordLoopTest, ErrorsOfEachKindAreReportedWithTheirTexts) {
    MemoryReader reader({"ID", "NAME", "CITY"}, {{"1", "a", "x"}, {"2", "b\r\nc", "y"}, {"3", "c", "z"}, {"4", "d", "w"}});
    reader.badFileName = home_.File("kinds_bad.csv");
    // Reading fails at record 1, set value fails at record 2's CITY, and write fails at record 3;
    // record 4 alone is written.
    reader.failRead = [](int record, int column) { return record == 1 && column == 1; };
    MemoryWriter writer({"ID", "NAME", "CITY"});
    writer.failSetValue = [](int column, const std::string& value) { return column == 2 && value == "y"; };
    writer.failWrite = [](const auto& record) { return record[0] == "3"; };
    MemoryItem item(reader, writer);
    std::vector<std::string> errors;
    converter_.Status().OnError = [&](TConvertStatus& status) { errors.push_back(status.LastError); };
    converter_.SetConvertItem(&item);
    converter_.Execute();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Read Data Error, at:  Row 1\r\ncannot read the value");
    EXPECT_EQ(errors[1], "Set Value Error, at  Row 2, Col: 2 [CITY], Value: y\r\nvalue does not fit");
    EXPECT_EQ(errors[2],
              "Write Data Error, at:  Row 3\r\nCol: 0  Value: 3  Length: 1\r\nCol: 1  Value: c  Length: 1\r\n"
              "Col: 2  Value: z  Length: 1\r\n\r\nduplicate key");
    // After the three errors, OnError fires once more with the bad file's name, at index 5, one
    // past the last record.
    EXPECT_EQ(errors[3], "On record index 5, Please see the Bad File: " + reader.badFileName + ".");
    EXPECT_EQ(writer.written.size(), 1u);
    EXPECT_EQ(converter_.Status().ErrorCount, 3);
    EXPECT_EQ(converter_.Status().Succeeded, 1);
    // The unreadable record is rejected too, and named in the log.
    EXPECT_EQ(converter_.ItemCounts(), (RecordCounts{4, 1, 3, 0}));
    // The read error writes no line; the others copy the record as read,
    // its line break too.
    EXPECT_EQ(test::ReadAll(reader.badFileName), "\xEF\xBB\xBF\"2\",\"b\r\nc\",\"y\"\r\n\"3\",\"c\",\"z\"\r\n");
}

TEST_F(RecordLoopTest, StopDuringARecordEndsAfterIt) {
    MemoryReader reader({"ID"}, NumberedRows(500));
    MemoryItem item(reader, writer_);
    converter_.Status().OnProgress = [&](TConvertStatus& status) {
        // Stop is asked for while record 300 is in hand, so that record finishes and no later
        // record is written.
        if (status.Succeeded == 300) converter_.Stop();
    };
    converter_.SetConvertItem(&item);
    converter_.Execute();
    EXPECT_EQ(writer_.written.size(), 300u);
    EXPECT_TRUE(converter_.IsStopped());
    EXPECT_EQ(converter_.Status().TotalRows, 500) << "a stopped run keeps its total";
}

TEST_F(RecordLoopTest, MessagesArePumpedAfterEveryRecord) {
    MemoryReader reader({"ID"}, NumberedRows(4));
    MemoryItem item(reader, writer_);
    int pumped = 0;
    SetMessagePump([&] { ++pumped; });
    converter_.SetConvertItem(&item);
    converter_.Execute();
    SetMessagePump(nullptr);
    // One pump per record, so a source of 4 records pumps exactly 4 times.
    EXPECT_EQ(pumped, 4);
}

TEST_F(RecordLoopTest, RowWindowSkipsToItsStartWhateverTheTotalSays) {
    struct Case {
        const char* name;
        int rows;
        bool unknownTotal;
        int skip;
        int load;
    };
    const Case cases[] = {
        {"inside", 200, false, 50, 100},
        {"past_the_end", 30, false, 50, 100},
        {"unknown_total", 200, true, 50, 100},
        {"unknown_total_short_source", 60, true, 50, 100},
    };
    for (const Case& c : cases) {
        MemoryReader reader({"ID"}, NumberedRows(c.rows));
        reader.unknownTotal = c.unknownTotal;
        // The window begins at record skip + 1 and passes at most load records, so 50 and 100 mean
        // records 51 to 150.
        TPartRowDataReader window(reader, c.load, c.skip + 1);
        MemoryWriter writer({"ID"});
        // The window is the item's reader.
        struct WindowItem : MemoryItem {
            WindowItem(MemoryReader& r, MemoryWriter& w, TDataReader& window) : MemoryItem(r, w), window_(window) {}
            TDataReader& DataReader() override { return window_; }
            TDataReader& window_;
        } item(reader, writer, window);
        TGridDataConverter converter;
        converter.SetConvertItem(&item);
        converter.Execute();
        std::vector<int> ids;
        for (const auto& record : writer.written) ids.push_back(std::stoi(record[0]));
        std::vector<int> expected;
        // The expected ids end at the smaller of rows and skip + load: 30 rows give none, and 60
        // rows with an unknown total give 51 to 60.
        for (int id = c.skip + 1; id <= std::min(c.rows, c.skip + c.load); ++id) expected.push_back(id);
        EXPECT_EQ(ids, expected) << c.name;
    }
}

TEST_F(RecordLoopTest, FailingEndOfWorkFailsTheItem) {
    MemoryReader reader({"ID"}, NumberedRows(3));
    writer_.onAfterWork = [] { throw Error("commit failed: connection lost"); };
    MemoryItem item(reader, writer_);
    converter_.SetConvertItem(&item);
    EXPECT_THROW(converter_.Execute(), Error);
    // AfterWork throws after the records are written, yet the reader is still closed once before
    // Execute rethrows.
    EXPECT_EQ(reader.closes, 1) << "the reader is closed in every case";
}

TEST_F(RecordLoopTest, LaterItemsOfASharedWriterDoNotBeginOrEndItsWork) {
    MemoryReader reader({"ID"}, NumberedRows(2));
    MemoryItem item(reader, writer_);
    // The flags skip BeforeWork and AfterWork on the writer while the records are still written.
    item.beginsWriterWork = false;
    item.endsWriterWork = false;
    converter_.SetConvertItem(&item);
    converter_.Execute();
    EXPECT_EQ(writer_.beforeWork, 0);
    EXPECT_EQ(writer_.afterWork, 0);
    EXPECT_EQ(writer_.written.size(), 2u);
}

}  // namespace
}  // namespace tabvane
