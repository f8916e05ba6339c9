/*
 * Tests of how rejected records are saved: as a CSV with a UTF-8 byte order mark, every value
 * quoted and CRLF line ends. The file goes to the reader's bad file name, or to a numbered name
 * beside it when that name is already taken, or to the documents folder's Tabvane folder when its
 * own folder cannot be used. Each test calls Prepare with the reader, then StartCreate, then
 * WriteRecord for each record, then Finish. WriteRecord returns false when a record is not saved,
 * and Problem then gives the reason. FileSizeLimit makes a write fail after the file has opened,
 * and the last test checks date tokens in file names.
 */
#include "engine/BadFileCreator.h"
#include "engine/FileWriter.h"
#include "engine/MemoryItem.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "support/CsvReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

namespace tabvane {
namespace {

using test::MemoryReader;
using test::ReadAll;
using test::TempHome;

TEST(BadFileCreator, WritesQuotedCsvWithBomAndCrLf) {
    TempHome home;
    MemoryReader reader({"ID", "NAME", "NOTE"}, {{"1", "say \"hi\"", "two\r\nlines"}});
    reader.badFileName = home.File("orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    bad.WriteRecord(test::CurrentRecord(reader));
    bad.Finish();
    // Inner quotes are doubled, and the CRLF inside the note stays within its quotes, so only the
    // final CRLF ends the record.
    EXPECT_EQ(ReadAll(reader.badFileName), "\xEF\xBB\xBF\"1\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n");
}

// A user who fixes the rejected rows reloads the file: a CSV reader gets
// every value back exactly as the source held it.
TEST(BadFileCreator, TheFileReadsBackToTheSourcesValues) {
    TempHome home;
    const std::vector<std::vector<std::string>> rows = {
        {"1", "line\nfeed", "carriage\rreturn", "both\r\nkinds\n\r"},
        {"2", "a \"quote\" and \"\"two\"\"", "comma, inside", ",\",\r\n"},
        {"3", "", "NULL", "trailing blanks  "},
        {"4", "Infinity", "-Infinity", "NaN"},
        {"5", "Größe ✓ 😀", "\t tab", "\"\r\n\"\r\n"},
    };
    MemoryReader reader({"ID", "A", "B", "C"}, rows);
    reader.isNull = [](int record, int column) { return record == 3 && column == 2; };
    reader.badFileName = home.File("orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    // The reader moves on after each write, so record i + 1 is the current one on the next pass.
    for (std::size_t i = 0; i < rows.size(); ++i, reader.Next()) {
        ASSERT_TRUE(bad.WriteRecord(test::CurrentRecord(reader))) << bad.Problem();
    }
    bad.Finish();
    // The whole file is parsed by a CSV reader rather than compared as text, so this checks the
    // round trip and not one way of quoting.
    const std::vector<test::CsvRecord> read = test::ReadCsv(ReadAll(reader.badFileName));
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const test::CsvField expected = r == 2 && c == 2 ? test::CsvField() : test::CsvField(rows[r][c]);
            EXPECT_EQ(read[r].at(c), expected) << "record " << r + 1 << ", column " << c;
        }
    }
}

TEST(BadFileCreator, ACleanItemLeavesAnotherRunsBadFileAlone) {
    TempHome home;
    MemoryReader reader({"ID"}, {{"1"}});
    reader.badFileName = home.File("orders_bad.csv");
    // The reader is never opened and no record is written, so Finish must not touch the old file
    // or move it to a backup.
    test::WriteAll(reader.badFileName, "from an earlier run");
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    bad.Finish();
    EXPECT_EQ(ReadAll(reader.badFileName), "from an earlier run");
    EXPECT_FALSE(FileExists(reader.badFileName + ".bak"));
}

// Runs one after another, or at the same time: each writes a file of its
// own and none moves or deletes another's.
TEST(BadFileCreator, EachRunWritesANewFileBesideTheEarlierOnes) {
    TempHome home;
    MemoryReader reader({"ID"}, {{"1"}, {"2"}, {"3"}});
    reader.badFileName = home.File("orders_bad.csv");
    reader.Open();
    std::vector<std::unique_ptr<TBadFileCreator>> runs;
    for (int run = 0; run < 3; ++run) {
        auto& bad = *runs.emplace_back(std::make_unique<TBadFileCreator>());
        bad.Prepare(reader);
        bad.StartCreate();
        EXPECT_TRUE(bad.WriteRecord(test::CurrentRecord(reader)));
        reader.Next();
    }
    for (auto& bad : runs) bad->Finish();
    EXPECT_EQ(runs[0]->FileName(), reader.badFileName);
    // The run number goes before the extension, starting at 2 for the second file.
    EXPECT_EQ(runs[1]->FileName(), home.File("orders_bad.2.csv"));
    EXPECT_EQ(runs[2]->FileName(), home.File("orders_bad.3.csv"));
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(ReadAll(runs[static_cast<std::size_t>(run)]->FileName()),
                  "\xEF\xBB\xBF\"" + std::to_string(run + 1) + "\"\r\n");
    }
    EXPECT_FALSE(FileExists(reader.badFileName + ".bak"));
}

TEST(BadFileCreator, ARecordThatCannotBeSavedSaysWhy) {
    TempHome home;
    // The bad file's own folder is blocked by a file, and so is the fallback folder. The problem
    // must then name the fallback, the last place tried.
    test::WriteAll(home.File("blocker"), "a file, not a folder");
    test::WriteAll(home.Documents() + "/Tabvane", "a file where the documents folder's Tabvane folder goes");
    MemoryReader reader({"ID"}, {{"1"}});
    reader.badFileName = home.File("blocker/orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    EXPECT_FALSE(bad.WriteRecord(test::CurrentRecord(reader)));
    EXPECT_NE(bad.Problem().find(home.Documents() + "/Tabvane"), std::string::npos) << bad.Problem();
    EXPECT_FALSE(bad.Written());
    bad.Finish();
}

// A record is in the file wholly or not at all: one the file cannot take
// after it opened gives false and says why, leaves nothing of itself, and
// the records after it are written as usual.
TEST(BadFileCreator, ARecordWithFewerValuesThanTheFileHasColumnsIsNotSaved) {
    TempHome home;
    MemoryReader reader({"ID", "NAME", "NOTE"}, {{"1", "a", "b"}, {"2", "c", "d"}});
    reader.badFileName = home.File("orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    ASSERT_TRUE(bad.WriteRecord(test::CurrentRecord(reader))) << bad.Problem();
    SourceRecord shortRecord = test::CurrentRecord(reader);
    // Dropping both the last value and its null flag keeps the record self-consistent; only its
    // column count, 2 against the file's 3, is wrong.
    shortRecord.values.pop_back();
    shortRecord.nulls.pop_back();
    EXPECT_FALSE(bad.WriteRecord(shortRecord));
    EXPECT_EQ(bad.Problem(), "The record holds 2 of the 3 columns.");
    reader.Next();
    EXPECT_TRUE(bad.WriteRecord(test::CurrentRecord(reader))) << bad.Problem();
    bad.Finish();
    EXPECT_EQ(ReadAll(reader.badFileName), "\xEF\xBB\xBF\"1\",\"a\",\"b\"\r\n\"2\",\"c\",\"d\"\r\n");
}

// While it lives, this process cannot make a file longer than a number of
// bytes: a write past it fails (EFBIG), as on a disk that filled up, and
// SIGXFSZ, which would end the process, is ignored. It limits every file
// of the process: only for tests that write no other file meanwhile.
class FileSizeLimit {
public:
    // The current limit is saved first so the destructor can put it back. SIGXFSZ is ignored
    // before the limit drops, so a write past it returns EFBIG instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit, then the previous handler: the reverse of the constructor's order.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    // Holds the handler that std::signal returned, so it can be handed back unchanged.
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST(BadFileCreator, AWriteThatFailsAfterTheFileOpenedIsReportedAndLeavesNoPartOfTheRecord) {
    TempHome home;
    MemoryReader reader({"ID", "NAME"}, {{"1", "first"}, {"2", "second, longer"}, {"3", "third"}});
    reader.badFileName = home.File("orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    ASSERT_TRUE(bad.WriteRecord(test::CurrentRecord(reader))) << bad.Problem();
    // 16 bytes: 3 for the byte order mark and 13 for the record.
    const std::string first = "\xEF\xBB\xBF\"1\",\"first\"\r\n";
    ASSERT_EQ(ReadAll(reader.badFileName), first);
    reader.Next();
    {
        // Room for a part of the second record only.
        const FileSizeLimit limit(first.size() + 8);
        EXPECT_FALSE(bad.WriteRecord(test::CurrentRecord(reader)));
    }
    EXPECT_EQ(bad.Problem(), "Cannot write file \"" + reader.badFileName + "\": " + SystemErrorText(EFBIG));
    // Whatever part of the second record reached the file must be gone again.
    EXPECT_EQ(ReadAll(reader.badFileName), first) << "nothing of the record that could not be saved";
    reader.Next();
    // A failed record does not stop the creator: the next, shorter record still fits under the
    // restored limit.
    EXPECT_TRUE(bad.WriteRecord(test::CurrentRecord(reader))) << bad.Problem();
    bad.Finish();
    EXPECT_EQ(ReadAll(reader.badFileName), first + "\"3\",\"third\"\r\n");
}

TEST(BadFileCreator, UnwritableFolderMovesTheFileToDocuments) {
    // Root ignores permission bits, so the locked folder would not block it.
    if (::geteuid() == 0) GTEST_SKIP() << "root can write every folder";
    TempHome home;
    ForceFolders(home.File("locked"));
    ::chmod(home.File("locked").c_str(), 0500);
    MemoryReader reader({"ID"}, {{"1"}});
    reader.badFileName = home.File("locked/orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    bad.WriteRecord(test::CurrentRecord(reader));
    bad.Finish();
    // The fallback keeps the file's own name and swaps only its folder.
    EXPECT_EQ(bad.FileName(), home.Documents() + "/Tabvane/orders_bad.csv");
    EXPECT_EQ(ReadAll(bad.FileName()), "\xEF\xBB\xBF\"1\"\r\n");
}

TEST(BadFileCreator, FileWhereTheFolderShouldBeMovesTheFileToDocuments) {
    TempHome home;
    test::WriteAll(home.File("blocker"), "a file, not a folder");
    MemoryReader reader({"ID"}, {{"1"}});
    reader.badFileName = home.File("blocker/orders_bad.csv");
    reader.Open();
    TBadFileCreator bad;
    bad.Prepare(reader);
    bad.StartCreate();
    bad.WriteRecord(test::CurrentRecord(reader));
    bad.Finish();
    EXPECT_EQ(bad.FileName(), home.Documents() + "/Tabvane/orders_bad.csv");
    EXPECT_TRUE(bad.Written());
}

// The clock is pinned so the expanded name is known in advance.
TEST(FileWriter, DateTokensInFileNames) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so this is March of 2024. A tm_isdst of -1 lets
    // mktime work out daylight saving itself.
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    ScopedClock clock([&] { return std::chrono::system_clock::from_time_t(std::mktime(&local)); });
    // Each #token# becomes a two-digit field, zero-padded, so hour 7, minute 8 and second 9 give
    // 070809.
    EXPECT_EQ(ExpandDateTokens("/out/load_#yyyy#-#MM#-#dd#_#hh##mi##SS#.sql"), "/out/load_2024-03-05_070809.sql");
    // A name without tokens comes back unchanged.
    EXPECT_EQ(ExpandDateTokens("/out/plain.sql"), "/out/plain.sql");
}

}  // namespace
}  // namespace tabvane
