/*
 * Tests an ordered list of name=value entries whose names match in any letter case, plus the
 * writing and reading of flag values.
 */
#include "log/NameValueList.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Set replaces the first entry whose name matches, or else appends, while Add always appends, so
// "ID" stays hidden behind "id". Indexes count from zero, and Remove drops only the first match,
// which exposes the hidden entry and shifts the later ones down.
TEST(NameValueList, NamesIgnoreCaseAndTheFirstEntryWins) {
    NameValueList list;
    list.Set("id", "int");
    list.Add("ID", "shadowed");
    list.Set("Name", "varchar(50)");
    EXPECT_EQ(list.Value("ID"), "int");
    EXPECT_EQ(list.IndexOfName("NAME"), 2);
    list.Set("Id", "bigint");
    EXPECT_EQ(list.ToLines(), (std::vector<std::string>{"id=bigint", "ID=shadowed", "Name=varchar(50)"}));
    EXPECT_EQ(list.Value("missing"), "");
    list.Remove("iD");
    EXPECT_EQ(list.Value("id"), "shadowed");
    EXPECT_EQ(list.IndexOfName("name"), 1);
}

// Flags are written as "-1" or "0". Reading accepts any nonzero integer and "true" in any case;
// other text, including "yes" and "1x", and a missing name read as false.
TEST(NameValueList, FlagsAreWrittenStrictlyAndReadLeniently) {
    NameValueList flags;
    flags.SetFlag("a", true);
    flags.SetFlag("b", false);
    EXPECT_EQ(flags.Value("a"), "-1");
    EXPECT_EQ(flags.Value("b"), "0");
    for (const char* text : {"-1", "1", "true", "TRUE", "7"}) EXPECT_TRUE(ParseFlagText(text)) << text;
    for (const char* text : {"0", "false", "", "yes", "1x"}) EXPECT_FALSE(ParseFlagText(text)) << text;
    EXPECT_FALSE(flags.Flag("absent"));
}

}  // namespace
}  // namespace tabvane
