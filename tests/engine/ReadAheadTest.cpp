// Reading a database source ahead on its own thread: the loop ends every
// item exactly as when it reads and writes in turn (records written, bad
// file, counts, texts, log lines), also when the source, a column, the
// writer, the error limit or a stop ends it with records still queued; and
// closing the item ends the reading thread, also one that waits for the
// source or for room in the queue.
#include "engine/DBReader.h"
#include "engine/GridDataConverter.h"
#include "engine/MemoryItem.h"
#include "engine/MessagePump.h"
#include "engine/ReadAheadReader.h"
#include "engine/RecordBlockQueue.h"
#include "log/Logger.h"
#include "support/ScopedSetting.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace tabvane {
namespace {

using test::MemoryWriter;

// A database source of rows "1".."rows" in two columns (ID, and a name that
// is NULL at every fifth row), whose move past a record, reading of a
// column, or move into a wait for the server can be made to fail or hang.
class ScriptedDBReader : public TDBReader {
public:
    explicit ScriptedDBReader(int rows) : rows_(rows) {}

    int failMoveAfter = 0;                        // Next after this record raises
    std::pair<int, int> failColumn = {0, -1};     // record, column whose value raises
    int hangMoveAfter = 0;                        // Next after this record waits for CancelRead
    std::chrono::milliseconds hangLimit{30000};  // then fails as a statement timeout would
    std::string badFile;
    int movesOffTheLoopsThread = 0;               // Next called on another thread than the reader's maker
    bool cancelled = false, gaveUpWaiting = false;
    std::atomic<bool> waiting = false;  // in the move that waits for CancelRead
    int closes = 0;

    std::string ClassName() const override { return "ScriptedDBReader"; }
    void Open() override {
        fieldNames_ = {"ID", "NAME"};
        total_ = rows_;
        SetRecordIndex(1);
    }
    void Close() override { ++closes; }
    void GotoIndex(int index) override {
        while (RecordIndex() < index) Next();
    }
    bool HasNext() override { return RecordIndex() <= rows_; }
    void Next() override {
        if (std::this_thread::get_id() != maker_) ++movesOffTheLoopsThread;
        const int record = RecordIndex();
        SetRecordIndex(record + 1);
        if (record == failMoveAfter) throw Error("server closed the connection unexpectedly");
        if (record == hangMoveAfter) {
            std::unique_lock lock(mutex_);
            waiting = true;
            gaveUpWaiting = !cancelChanged_.wait_for(lock, hangLimit, [&] { return cancelled; });
            throw Error(gaveUpWaiting ? "canceling statement due to statement timeout"
                                      : "canceling statement due to user request");
        }
    }
    void CancelRead() override {
        {
            std::lock_guard lock(mutex_);
            cancelled = true;
        }
        cancelChanged_.notify_all();
    }
    std::string FieldName(int column) const override { return fieldNames_.at(static_cast<std::size_t>(column)); }
    bool IsNull(int column) override { return column == 1 && RecordIndex() % 5 == 0; }
    std::string Value(int column) override {
        if (failColumn == std::make_pair(RecordIndex(), column)) throw Error("invalid byte sequence");
        if (IsNull(column)) return {};
        return (column == 0 ? "" : "n") + std::to_string(RecordIndex());
    }
    std::string BadFileName() const override { return badFile; }
    void SetFetchRows(int) override {}
    int GetFetchRows() const override { return 50; }

private:
    int rows_;
    std::thread::id maker_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable cancelChanged_;
};

// A memory writer whose unit of work is lost at a record: what it holds
// then goes with it.
class LosingWriter : public MemoryWriter {
public:
    LosingWriter() : MemoryWriter({"ID", "NAME"}) {}
    int loseAt = 0;
    void Write(const SourceRecord& record) override {
        if (record.index == loseAt) {
            lost_ = static_cast<int>(written.size()) + 1;  // and the record in hand
            written.clear();
            throw TransactionLostError("the transaction was rolled back: deadlock victim");
        }
        MemoryWriter::Write(record);
    }
    int RecordsLost() const override { return lost_; }

private:
    int lost_ = 0;
};

struct Case {
    const char* name;
    int rows = 10000;
    int failMoveAfter = 0;
    std::pair<int, int> failColumn = {0, -1};
    std::set<int> refused = {};    // records the writer refuses
    std::set<int> unfitting = {};  // records whose name does not fit
    int errorsToAllow = 0;
    int stopAt = 0;
    int loseAt = 0;
};

// What an item's run left and said.
struct Outcome {
    std::vector<std::vector<std::string>> written;
    std::string error;  // of Execute
    std::string lastError, stopReason, badFile, counts;
    int errorCount = 0, succeeded = 0;
    std::vector<std::string> log;
    int movesOffTheLoopsThread = 0;
    int closes = 0;
};

Outcome RunItem(const Case& c, bool readAhead, const test::TempHome& home) {
    test::ScopedSetting setting(&AppSettings::readAhead, readAhead);
    ScriptedDBReader reader(c.rows);
    reader.failMoveAfter = c.failMoveAfter;
    reader.failColumn = c.failColumn;
    reader.badFile = home.File(std::string(c.name) + "_bad.csv");
    LosingWriter writer;
    writer.loseAt = c.loseAt;
    writer.failWrite = [&](const auto& record) { return c.refused.count(std::stoi(record[0])) > 0; };
    writer.failSetValue = [&](int column, const std::string& value) {
        return column == 1 && c.unfitting.count(std::stoi(value.substr(1))) > 0;
    };
    test::MemoryItem item(reader, writer);
    item.errorsToAllow = c.errorsToAllow;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    int records = 0;
    SetMessagePump([&] {
        if (++records == c.stopAt) converter.Stop();
    });
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    Outcome outcome;
    try {
        converter.Execute();
    } catch (const std::exception& error) {
        outcome.error = error.what();
    }
    GetGlobalLogger().RemoveAppender(log);
    SetMessagePump(nullptr);
    outcome.written = writer.written;
    outcome.lastError = converter.Status().LastError;
    outcome.stopReason = converter.Status().StopReason;
    outcome.errorCount = converter.Status().ErrorCount;
    outcome.succeeded = converter.Status().Succeeded;
    outcome.counts = RecordCountsText(converter.ItemCounts());
    if (std::filesystem::exists(reader.badFile)) {
        outcome.badFile = test::ReadAll(reader.badFile);
        std::filesystem::remove(reader.badFile);
    }
    outcome.log = log.lines;
    outcome.movesOffTheLoopsThread = reader.movesOffTheLoopsThread;
    outcome.closes = reader.closes;
    return outcome;
}

class ReadAheadTest : public testing::Test {
protected:
    test::TempHome home_;
};

// Each case ends with read-ahead exactly as without: blocks hold 50
// records and thousands wait, so every failure below meets a queue with
// records in it (and most of them a full one).
TEST_F(ReadAheadTest, EveryItemEndsAsWhenReadingAndWritingInTurn) {
    const Case cases[] = {
        {.name = "clean"},
        {.name = "clean-short", .rows = 7},
        {.name = "empty", .rows = 0},
        {.name = "read-fails-mid-block", .failMoveAfter = 137},
        {.name = "read-fails-at-block-end", .failMoveAfter = 4000},
        {.name = "read-fails-after-last", .rows = 300, .failMoveAfter = 300},
        {.name = "column-fails", .failColumn = {2222, 1}},
        {.name = "refused-and-unfitting", .refused = {1, 50, 51, 4001}, .unfitting = {3, 777, 9999}},
        {.name = "limit-reached-with-a-full-queue", .refused = {10, 20, 30, 40}, .errorsToAllow = 3},
        {.name = "stop-with-a-full-queue", .refused = {5}, .stopAt = 1234},
        {.name = "transaction-lost-with-a-full-queue", .loseAt = 1500},
    };
    for (const Case& c : cases) {
        const Outcome inTurn = RunItem(c, false, home_);
        const Outcome ahead = RunItem(c, true, home_);
        const std::string where = c.name;
        EXPECT_EQ(inTurn.movesOffTheLoopsThread, 0) << where;
        if (c.rows > 0) {
            EXPECT_GT(ahead.movesOffTheLoopsThread, 0) << where << ": read ahead";
        }
        EXPECT_EQ(ahead.written, inTurn.written) << where;
        EXPECT_EQ(ahead.error, inTurn.error) << where;
        EXPECT_EQ(ahead.lastError, inTurn.lastError) << where;
        EXPECT_EQ(ahead.stopReason, inTurn.stopReason) << where;
        EXPECT_EQ(ahead.badFile, inTurn.badFile) << where;
        EXPECT_EQ(ahead.errorCount, inTurn.errorCount) << where;
        EXPECT_EQ(ahead.succeeded, inTurn.succeeded) << where;
        EXPECT_EQ(ahead.counts, inTurn.counts) << where;
        EXPECT_EQ(ahead.log, inTurn.log) << where;
        EXPECT_EQ(ahead.closes, 1) << where;
    }
}

// The cases above do fail where they should (a check of the table itself).
TEST_F(ReadAheadTest, TheFailuresOfTheTableHappen) {
    const Outcome read = RunItem({.name = "read", .failMoveAfter = 137}, true, home_);
    EXPECT_EQ(read.error, "Reading the source failed at record 138, so the item ends here.\r\n"
                          "server closed the connection unexpectedly");
    EXPECT_EQ(read.written.size(), 137u);
    const Outcome column = RunItem({.name = "column", .failColumn = {2222, 1}}, true, home_);
    EXPECT_EQ(column.errorCount, 1);
    EXPECT_EQ(column.lastError, "Read Data Error, at:  Row 2222\r\ninvalid byte sequence");
    Case stop{.name = "stop"};
    stop.stopAt = 1234;
    EXPECT_EQ(RunItem(stop, true, home_).counts, RecordCountsText({1234, 1234, 0, 0}));
    Case lost{.name = "lost"};
    lost.loseAt = 1500;
    EXPECT_EQ(RunItem(lost, true, home_).counts, RecordCountsText({1500, 0, 0, 1500}));
}

TEST_F(ReadAheadTest, ReadingIsOnAThreadOfItsOwnOnlyForDatabaseSources) {
    Case c{.name = "clean"};
    EXPECT_EQ(RunItem(c, true, home_).movesOffTheLoopsThread, 10000);
    test::MemoryReader memory({"ID"}, test::NumberedRows(3));
    MemoryWriter writer({"ID"});
    test::MemoryItem item(memory, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    converter.Execute();
    EXPECT_EQ(writer.written.size(), 3u) << "a memory source is read in turn";
}

// Stop after record 100 while the reading thread waits in a move that only
// a cancel ends (the server holds the next rows back): closing the item
// cancels the wait, and the counts are the loop's.
TEST_F(ReadAheadTest, StopCancelsAReadWaitingForTheSource) {
    test::ScopedSetting setting(&AppSettings::readAhead, true);
    ScriptedDBReader reader(10000);
    reader.hangMoveAfter = 300;
    MemoryWriter writer({"ID", "NAME"});
    test::MemoryItem item(reader, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    int records = 0;
    SetMessagePump([&] {
        if (++records != 100) return;
        while (!reader.waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        converter.Stop();
    });
    converter.Execute();
    SetMessagePump(nullptr);
    EXPECT_TRUE(reader.cancelled);
    EXPECT_FALSE(reader.gaveUpWaiting) << "the wait ended by its time limit, not by a cancel";
    EXPECT_EQ(RecordCountsText(converter.ItemCounts()), RecordCountsText({100, 100, 0, 0}));
    EXPECT_EQ(reader.closes, 1);
}

// The source holds the rows after record 40 back until its statement
// timeout ends the wait: the loop writes the 40 records, then the item ends
// with the read error at record 41.
TEST_F(ReadAheadTest, AReadFailingAfterAWaitEndsTheItemAtItsRecord) {
    test::ScopedSetting setting(&AppSettings::readAhead, true);
    ScriptedDBReader reader(1000);
    reader.hangMoveAfter = 40;
    reader.hangLimit = std::chrono::milliseconds(100);
    MemoryWriter writer({"ID", "NAME"});
    test::MemoryItem item(reader, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    std::string error;
    try {
        converter.Execute();
    } catch (const Error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "Reading the source failed at record 41, so the item ends here.\r\n"
                     "canceling statement due to statement timeout");
    EXPECT_EQ(writer.written.size(), 40u);
    EXPECT_EQ(converter.ItemCounts().read, 40);
}

SourceRecord RecordOf(int index, std::size_t bytes) {
    SourceRecord record;
    record.index = index;
    record.values = {std::string(bytes, 'x')};
    record.nulls = {0};
    return record;
}

std::unique_ptr<RecordBlock> BlockOf(RecordBlockQueue& queue, int index, std::size_t bytes) {
    std::unique_ptr<RecordBlock> block = queue.EmptyBlock();
    block->records.push_back({RecordOf(index, bytes), {}});
    block->count = 1;
    block->bytes = bytes;
    return block;
}

// A push that finds no room waits until the loop takes a block, or until a
// cancel; a pop waits for a block or a cancel.
TEST_F(ReadAheadTest, QueueBoundsWaitingBlocksByCountAndBytes) {
    struct Bound {
        std::size_t blocks, bytes, blockBytes;
        int fit;  // blocks that are queued before a push waits
    } bounds[] = {
        {3, 1000, 10, 3},   // by count
        {10, 100, 40, 2},   // by bytes
        {10, 100, 500, 1},  // a block larger than the bound still moves alone
    };
    for (const Bound& bound : bounds) {
        RecordBlockQueue queue(bound.blocks, bound.bytes);
        for (int i = 1; i <= bound.fit; ++i) ASSERT_TRUE(queue.Push(BlockOf(queue, i, bound.blockBytes)));
        std::atomic<bool> pushed = false;
        std::thread producer([&] { pushed = queue.Push(BlockOf(queue, 99, bound.blockBytes)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(pushed) << bound.fit << " blocks fill the queue";
        std::unique_ptr<RecordBlock> first = queue.Pop();
        producer.join();
        EXPECT_TRUE(pushed);
        EXPECT_EQ(first->records[0].record.index, 1) << "blocks come in order";
    }
}

TEST_F(ReadAheadTest, CancelWakesBothSidesOfTheQueue) {
    RecordBlockQueue queue(1, 100);
    std::thread consumer([&] { EXPECT_EQ(queue.Pop(), nullptr); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.Cancel();
    consumer.join();
    RecordBlockQueue full(1, 100);
    ASSERT_TRUE(full.Push(BlockOf(full, 1, 1)));
    std::thread producer([&] { EXPECT_FALSE(full.Push(BlockOf(full, 2, 1))); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    full.Cancel();
    producer.join();
}

}  // namespace
}  // namespace tabvane
