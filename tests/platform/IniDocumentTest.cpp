/*
 * Checks IniDocument, which loads a profile file into memory, answers reads from there, and writes
 * the file only on Save. It covers how values are found (case, blanks, quotes, first match), the
 * encodings it detects and keeps (UTF-8, UTF-8 and UTF-16LE with BOM), and line-end style. It also
 * covers in-place edits that leave other lines alone, typed reads with defaults, file modes, and
 * failure on missing or unwritable paths.
 */
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// A byte string literal with its embedded NUL bytes.
#define BYTES(literal) std::string(literal, sizeof(literal) - 1)

// expected is nullopt when the key must count as absent, not merely empty.
struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class IniDocumentReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniDocumentReadTest, ReadsValueByTheProfileRules) {
    TempFolder folder;
    const std::string path = folder.File("session.uld");
    WriteAll(path, GetParam().content);
    // The raw bytes go to disk and a fresh IniDocument reads them, so decoding and lookup are both
    // exercised.
    EXPECT_EQ(IniDocument(path).ReadValue(GetParam().section, GetParam().key), GetParam().expected);
}

// Matching rules shown here: only one surrounding pair of equal quotes is stripped, and the first
// key and first section win. Lines before any section belong to none. Semicolon lines are
// comments. The UTF-16LE byte 0xE9 comes back as UTF-8 "\xC3\xA9".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentReadTest,
    testing::Values(
        ReadCase{"plain", "[Load]\r\nLoadType=Append\r\n", "Load", "LoadType", "Append"},
        ReadCase{"section_and_key_ignore_case", "[LOAD]\r\nloadtype=Append\r\n", "load", "LoadType", "Append"},
        ReadCase{"blanks_trimmed", "[Load]\r\n  LoadType  =   Append  \r\n", "Load", "LoadType", "Append"},
        ReadCase{"double_quotes_removed", "[Load]\r\nTable=\"Order Details\"\r\n", "Load", "Table", "Order Details"},
        ReadCase{"single_quotes_removed", "[Load]\r\nTable='a b'\r\n", "Load", "Table", "a b"},
        ReadCase{"only_one_pair_removed", "[Load]\r\nTable=\"\"x\"\"\r\n", "Load", "Table", "\"x\""},
        ReadCase{"mismatched_quotes_kept", "[Load]\r\nTable=\"x'\r\n", "Load", "Table", "\"x'"},
        ReadCase{"lone_quote_kept", "[Load]\r\nTable=\"\r\n", "Load", "Table", "\""},
        ReadCase{"empty_value", "[Load]\r\nTable=\r\n", "Load", "Table", ""},
        ReadCase{"value_with_equals", "[Load]\r\nSql=select a=b\r\n", "Load", "Sql", "select a=b"},
        ReadCase{"first_of_two_keys", "[Load]\r\nA=1\r\nA=2\r\n", "Load", "A", "1"},
        ReadCase{"first_of_two_sections", "[Load]\r\nA=1\r\n[load]\r\nA=2\r\n", "Load", "A", "1"},
        ReadCase{"other_section", "[SourceDB]\r\nA=1\r\n[Load]\r\nB=2\r\n", "Load", "A", std::nullopt},
        ReadCase{"missing_key", "[Load]\r\nA=1\r\n", "Load", "B", std::nullopt},
        ReadCase{"before_any_section", "A=1\r\n[Load]\r\n", "Load", "A", std::nullopt},
        ReadCase{"comment_line", "[Load]\r\n;A=1\r\n", "Load", "A", std::nullopt},
        ReadCase{"lf_line_ends", "[Load]\nA=1\nB=2\n", "Load", "B", "2"},
        ReadCase{"utf16le_with_bom",
                 BYTES("\xFF\xFE[\0L\0o\0a\0d\0]\0\r\0\n\0A\0=\0\xE9\0\r\0\n\0"), "Load", "A",
                 "\xC3\xA9"},
        ReadCase{"utf8_with_bom", "\xEF\xBB\xBF[Load]\r\nA=\xC3\xA9\r\n", "Load", "A", "\xC3\xA9"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(IniDocument, Utf16LittleEndianFileIsReadAndWrittenAsUtf16) {
    TempFolder folder;
    const std::string path = folder.File("s.uld");
    // The file is UTF-16LE with a BOM and CRLF. After Save the original bytes must stay untouched
    // and the new line must be appended in the same encoding.
    const std::string utf16 = BYTES("\xFF\xFE[\0L\0]\0\r\0\n\0A\0=\0\x31\0\r\0\n\0");
    WriteAll(path, utf16);
    IniDocument file(path);
    EXPECT_EQ(file.ReadString("L", "A"), "1");
    file.WriteString("L", "B", "\xF0\x9F\x98\x80");  // outside the BMP: a surrogate pair
    file.Save();
    EXPECT_EQ(IniDocument(path).ReadString("L", "B"), "\xF0\x9F\x98\x80");
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.substr(0, utf16.size()), utf16);
    // U+1F600 is stored as the surrogate pair D83D DE00, each unit little-endian: 3D D8 00 DE.
    EXPECT_EQ(bytes.substr(utf16.size()), BYTES("B\0=\0\x3D\xD8\x00\xDE\r\0\n\0"));
}

TEST(IniDocument, WritingReplacesInPlaceAppendsToSectionAndKeepsOtherLines) {
    TempFolder folder;
    const std::string path = folder.File("s.uld");
    WriteAll(path,
             "; made by hand\r\n[Load]\r\nConvertType=TableToTable\r\nCustom=kept\r\n\r\n"
             "[SourceDB]\r\nmssql_server=srv\r\n");
    IniDocument file(path);
    // The key matches case-insensitively, but the file keeps its own spelling "ConvertType" and
    // only the value changes.
    file.WriteString("load", "convertTYPE", "QueryToTable");
    // A new key goes after the section's last key line, before the blank line. A new section is
    // appended at the end of the file.
    file.WriteString("Load", "LoadType", "Append");
    file.WriteString("TargetDB", "db2_server", "db");
    EXPECT_EQ(ReadAll(path), "; made by hand\r\n[Load]\r\nConvertType=TableToTable\r\nCustom=kept\r\n\r\n"
                             "[SourceDB]\r\nmssql_server=srv\r\n")
        << "nothing is written before Save";
    file.Save();
    EXPECT_EQ(ReadAll(path),
              "; made by hand\r\n[Load]\r\nConvertType=QueryToTable\r\nCustom=kept\r\nLoadType=Append\r\n\r\n"
              "[SourceDB]\r\nmssql_server=srv\r\n[TargetDB]\r\ndb2_server=db\r\n");
}

// A file that does not exist yet gets CRLF. A file read with LF keeps LF, and its unterminated
// last line gains a line end.
TEST(IniDocument, NewFileIsCreatedWithCrLfAndLfFilesKeepLf) {
    TempFolder folder;
    IniDocument created(folder.File("new.uld"));
    created.WriteString("Load", "A", "1");
    created.Save();
    EXPECT_EQ(ReadAll(created.Path()), "[Load]\r\nA=1\r\n");

    WriteAll(folder.File("lf.uld"), "[Load]\nA=1");
    IniDocument lf(folder.File("lf.uld"));
    lf.WriteString("Load", "B", "2");
    lf.Save();
    EXPECT_EQ(ReadAll(lf.Path()), "[Load]\nA=1\nB=2\n");
}

TEST(IniDocument, EveryValueReadsBackExactlyAsWritten) {
    TempFolder folder;
    const std::string path = folder.File("s.uld");
    // These values include ones the reader would trim, unquote or split at "=", so writing must
    // protect them to get them back exactly. The 400000-character value checks that long lines are
    // not cut.
    const std::string values[] = {"",        "plain",     "  blanks at both ends ", "\"quoted\"", "'quoted'",
                                  "\"",      "'x\"",      "a;b|c#d",                "=",          "{<br>}",
                                  "x = \"y\"", std::string(400000, 'q')};
    for (const std::string& value : values) {
        IniDocument file(path);
        file.WriteString("Load", "Value", value);
        file.Save();
        EXPECT_EQ(IniDocument(path).ReadString("Load", "Value"), value);
    }
}

TEST(IniDocument, RefusesLineBreakInValue) {
    TempFolder folder;
    IniDocument file(folder.File("s.uld"));
    // A value lives on one line, so any CR or LF is refused with Error rather than written.
    EXPECT_THROW(file.WriteString("Load", "Sql", "select 1\nfrom t"), Error);
    EXPECT_THROW(file.WriteString("Load", "Sql", "select 1\r"), Error);
}

TEST(IniDocument, IntegersAndBooleans) {
    TempFolder folder;
    const std::string path = folder.File("s.uld");
    WriteAll(path, "[Load]\r\nN=42\r\nBad=4x\r\nB=7\r\nZ=0\r\n");
    IniDocument file(path);
    EXPECT_EQ(file.ReadInteger("Load", "N", 50), 42);
    // "4x" is not a whole number, so it yields the default just as a missing key does.
    EXPECT_EQ(file.ReadInteger("Load", "Bad", 50), 50);
    EXPECT_EQ(file.ReadInteger("Load", "Missing", 50), 50);
    EXPECT_TRUE(file.ReadBool("Load", "B", false));
    EXPECT_FALSE(file.ReadBool("Load", "Z", true));
    // Reads see unsaved writes. A boolean is stored as "1", and any non-zero integer such as 7
    // reads as true.
    file.WriteBool("Load", "Flag", true);
    file.WriteInteger("Load", "Count", -3);
    EXPECT_EQ(file.ReadString("Load", "Flag"), "1");
    EXPECT_EQ(file.ReadString("Load", "Count"), "-3");
}

TEST(IniDocument, ListsSectionsAndKeys) {
    TempFolder folder;
    const std::string path = folder.File("s.uld");
    WriteAll(path, "[Load]\r\nA=1\r\nb=2\r\nB=3\r\n[SourceDB]\r\nx=1\r\n");
    IniDocument file(path);
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Load", "SourceDB"}));
    // "b" and "B" are one key, listed once under the first spelling. DeleteKey removes only the
    // key named, and both b lines survive Save.
    EXPECT_EQ(file.KeyNames("load"), (std::vector<std::string>{"A", "b"}));
    EXPECT_TRUE(file.SectionExists("sourcedb"));
    EXPECT_FALSE(file.SectionExists("TargetDB"));
    file.DeleteKey("Load", "A");
    file.EraseSection("SourceDB");
    EXPECT_TRUE(file.Modified());
    file.Save();
    EXPECT_EQ(ReadAll(path), "[Load]\r\nb=2\r\nB=3\r\n");
}

TEST(IniDocument, OwnerOnlyFilesGetMode0600) {
    TempFolder folder;
    IniDocument file(folder.File("s.uld"));
    file.WriteString("Load", "A", "1");
    file.Save();
    struct stat info {};
    ASSERT_EQ(::stat(file.Path().c_str(), &info), 0);
    // Without SetOwnerOnly a saved file gets 0644. After it, the next Save leaves 0600, for files
    // holding passwords.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    file.SetOwnerOnly(true);
    file.WriteString("SourceDB", "mssql_password", "0123456789ABCDEF");
    file.Save();
    ASSERT_EQ(::stat(file.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(IniDocument, MissingFileReadsNothing) {
    TempFolder folder;
    IniDocument file(folder.File("absent.ini"));
    // A file that does not exist reads as empty, not as an error.
    EXPECT_EQ(file.ReadValue("Load", "A"), std::nullopt);
    EXPECT_TRUE(file.SectionNames().empty());
}

TEST(IniDocument, UnwritableFileRaisesIoError) {
    TempFolder folder;
    // The path is a folder, so the document loads empty but Save must fail with IoError.
    IniDocument file(folder.Path());  // a folder cannot be written as a file
    file.WriteString("Load", "A", "1");
    EXPECT_THROW(file.Save(), IoError);
}

}  // namespace
}  // namespace tabvane
