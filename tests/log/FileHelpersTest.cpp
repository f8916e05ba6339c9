/*
 * Tests probing whether a log file can be written and the reading and writing of text files with
 * CRLF line ends.
 */
#include "log/FileHelpers.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// An empty result means the file can be written; a missing file is created holding one CRLF, and
// an existing file keeps its content.
TEST(FileHelpers, ProbeCreatesMissingFileWithOneEmptyLineAndKeepsExisting) {
    TempFolder folder;
    EXPECT_EQ(ProbeFileWritable(folder.File("new.log")), "");
    EXPECT_EQ(ReadAll(folder.File("new.log")), "\r\n");
    WriteAll(folder.File("old.log"), "content");
    EXPECT_EQ(ProbeFileWritable(folder.File("old.log")), "");
    EXPECT_EQ(ReadAll(folder.File("old.log")), "content");
}

// On failure the probe returns the system's error text.
TEST(FileHelpers, ProbeReportsTheReason) {
    TempFolder folder;
    EXPECT_EQ(ProbeFileWritable(folder.File("no/such/folder/x.log")), "No such file or directory");
    WriteAll(folder.File("ro.log"), "x");
    ::chmod(folder.File("ro.log").c_str(), 0400);
    // A root process is not held back by permission bits, so the read-only check only runs for
    // other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(ProbeFileWritable(folder.File("ro.log")), "Permission denied");
    }
}

// Written text gains a final CRLF. On reading, bare LF becomes CRLF and a final CRLF is added; a
// file starting with the bytes FF FE is read as UTF-16LE, so "a\n" comes back as "a\r\n". A
// missing file raises IoError.
TEST(FileHelpers, WriteAndReadTextFiles) {
    TempFolder folder;
    WriteTextFile("one line", folder.File("a.txt"));
    EXPECT_EQ(ReadAll(folder.File("a.txt")), "one line\r\n");
    WriteAll(folder.File("b.txt"), "a\nb\r\nc");
    EXPECT_EQ(ReadTextFile(folder.File("b.txt")), "a\r\nb\r\nc\r\n");
    WriteAll(folder.File("c.txt"), std::string("\xFF\xFE" "a\0\n\0", 6));
    EXPECT_EQ(ReadTextFile(folder.File("c.txt")), "a\r\n");
    EXPECT_THROW(ReadTextFile(folder.File("missing.txt")), IoError);
}

}  // namespace
}  // namespace tabvane
