/*
 * Tests the text forms in which session values are stored. Line breaks are folded into a marker
 * and expanded back as CR LF. Name lists are joined by commas with quoting, and list values are
 * read from an INI section. Map flags and the separator-joined table and field maps are covered
 * too. Most cases compare the exact written text and then parse it back to the original, so writer
 * and reader are checked against each other, and error cases compare whole messages through
 * MessageOf.
 */
#include "platform/IniDocument.h"
#include "session/MapStrings.h"
#include "session/SessionValueText.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MessageOf;
using Names = std::vector<std::string>;

TEST(SessionValueText, LineBreaksOfEveryKindAreStoredAndComeBackAsCrLf) {
    // CR LF, a lone LF and a lone CR each become exactly one marker, so CR LF CR LF between d and
    // e gives two markers, not four.
    EXPECT_EQ(EncodeLineBreaks("a\r\nb\nc\rd\r\n\r\ne"), "a{<br>}b{<br>}c{<br>}d{<br>}{<br>}e");
    EXPECT_EQ(DecodeLineBreaks("a{<br>}b{<br>}{<br>}c"), "a\r\nb\r\n\r\nc");
    // The round trip does not give back the input: a bare LF comes back as CR LF.
    EXPECT_EQ(DecodeLineBreaks(EncodeLineBreaks("x\ny")), "x\r\ny");
}

TEST(SessionValueText, DelimitedTextQuotesWhatWouldSplitAndReadsItBack) {
    struct Case {
        Names names;
        const char* text;
    };
    // An empty name is written as a quoted pair only when it is the sole entry, because an empty
    // text already stands for an empty list; an empty name between others is just two adjacent
    // commas.
    const Case cases[] = {
        {{"Orders", "Customers"}, "Orders,Customers"},
        {{"Order Details"}, "\"Order Details\""},
        {{"Order Details", "Orders"}, "\"Order Details\",Orders"},
        {{"a,b", "say \"hi\"", "tab\there"}, "\"a,b\",\"say \"\"hi\"\"\",\"tab\there\""},
        {{""}, "\"\""},
        {{}, ""},
        {{"a", "", "b"}, "a,,b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DelimitedText(c.names), c.text);
        // True selects the chosen-table list reading and false the map reading; for these inputs,
        // with no unquoted blanks inside a name, both must give the same names.
        EXPECT_EQ(ParseDelimitedText(c.text, true), c.names) << c.text;
        EXPECT_EQ(ParseDelimitedText(c.text, false), c.names) << c.text;
    }
    // Unquoted blanks separate names in chosen-table lists, not in maps.
    EXPECT_EQ(ParseDelimitedText(" Orders Customers, Shippers ", true), (Names{"Orders", "Customers", "Shippers"}));
    // In the map reading only commas outside quotes split, and blanks around each entry are
    // trimmed, so blanks and semicolons inside an entry stay with it.
    EXPECT_EQ(ParseDelimitedText(" a=x y;z , \"b=1,2 3\" ", false), (Names{"a=x y;z", "b=1,2 3"}));
    // A trailing comma yields a final empty name rather than being dropped.
    EXPECT_EQ(ParseDelimitedText("a,", true), (Names{"a", ""}));
}

// A list whose first and last entries are quoted reads right whether this
// program wrote it (the value protected by one more pair of quotes) or an
// older writer did (the pair left for the reader to strip).
TEST(SessionValueText, ListsReadAsTheirWriterMeantThem) {
    test::TempFolder folder;
    const std::string path = folder.File("s.ula");
    test::WriteAll(path,
                   "[Load]\r\n"
                   "Old=\"Order Details\"\r\n"
                   "OldTwo=\"Order Details\",\"Sales Totals\"\r\n"
                   "Plain=Orders Customers\r\n"
                   "Inner=\"Orders\",Customers\r\n");
    IniDocument file(path);
    IniSection load = file.Section("Load");
    load.WriteString("New", DelimitedText({"Order Details"}));
    load.WriteString("NewTwo", DelimitedText({"Order Details", "Sales Totals"}));
    const std::pair<const char*, Names> cases[] = {
        {"Old", {"Order Details"}},
        {"OldTwo", {"Order Details", "Sales Totals"}},
        {"Plain", {"Orders", "Customers"}},
        {"Inner", {"Orders", "Customers"}},
        {"New", {"Order Details"}},
        {"NewTwo", {"Order Details", "Sales Totals"}},
        {"Missing", {}},
    };
    for (const auto& [key, names] : cases) {
        // ReadListText takes the raw value of the key from the section; a key that is not present
        // gives text that parses to no names.
        EXPECT_EQ(ParseDelimitedText(ReadListText(load, key), true), names) << key;
    }
}

TEST(SessionValueText, MapFlagsAreNumbersOrTrueAndFalse) {
    // Any nonzero integer, including -1 and 2, counts as true, as does the word true in any letter
    // case with surrounding blanks trimmed.
    for (const char* text : {"-1", "1", "2", "True", "TRUE", " true "}) EXPECT_TRUE(ParseMapFlag(text)) << text;
    for (const char* text : {"0", "False", "false"}) EXPECT_FALSE(ParseMapFlag(text)) << text;
    // Any other word, and the empty text, throws with a message that quotes the input.
    EXPECT_EQ(MessageOf([] { ParseMapFlag("yes"); }), "'yes' is not a valid boolean value");
    EXPECT_EQ(MessageOf([] { ParseMapFlag(""); }), "'' is not a valid boolean value");
}

TEST(MapStrings, TableMapsWriteAndReadEveryItem) {
    // kToBeCreated is written as its text, and reading that text gives back an equal item.
    const std::vector<TItemMapItem> items = {{true, "Orders", "ORDERS"}, {false, "Order Details", kToBeCreated}};
    const std::string text = TableMapsText(items);
    // Included true is written as -1 and false as 0; parts are joined by semicolons and items by
    // bars.
    EXPECT_EQ(text, "-1;Orders;ORDERS|0;Order Details;To Be Created");
    EXPECT_EQ(ParseTableMaps(text), items);
    // The reader also accepts # as the part separator.
    EXPECT_EQ(ParseTableMaps("-1#Orders#ORDERS|0#Order Details#To Be Created"), items) << "older files use #";
    // Blanks around the entry are trimmed, parts after the third are ignored, and the flag accepts
    // True as ParseMapFlag does.
    EXPECT_EQ(ParseTableMaps(" True;Orders;ORDERS;extra "), (std::vector<TItemMapItem>{{true, "Orders", "ORDERS"}}));
    EXPECT_EQ(MessageOf([] { ParseTableMaps("-1;Orders"); }),
              "The TableMaps entry \"-1;Orders\" has fewer than three parts (\"-1;Orders\").");
    EXPECT_EQ(MessageOf([] { ParseTableMaps("maybe;Orders;ORDERS"); }), "'maybe' is not a valid boolean value");
    // A name holding the part separator throws when written, since it could not be read back as
    // one part.
    EXPECT_EQ(MessageOf([] { TableMapsText({{true, "A;B", "C"}}); }),
              "The source table \"A;B\" holds \";\", which separates the parts of a session value; it cannot be "
              "saved. Rename it or leave it out.");
}

TEST(MapStrings, FieldMapEntriesKeepTheirPositions) {
    const std::vector<TFieldMapEntry> entries = {{true, "ID", "ID", ""},
                                                 {false, "Name", "", ""},
                                                 {true, "Ordered", "ORDERED", "dd,mm,yyyy hh24:mi:ss"}};
    const std::string text = FieldMapText(entries);
    // Each entry is written with five parts, the last being 0 here; the format keeps its commas
    // and blanks because only semicolons and bars separate.
    EXPECT_EQ(text, "-1;ID;ID;;0|0;Name;;;0|-1;Ordered;ORDERED;dd,mm,yyyy hh24:mi:ss;0");
    const auto read = ParseFieldMap(text);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].Format, "dd,mm,yyyy hh24:mi:ss");
    EXPECT_FALSE(read[1].Included);
    // An excluded entry writes no field whatever it held; three parts have
    // no format.
    EXPECT_EQ(FieldMapText({{false, "Name", "NAME", "yyyy"}}), "0;Name;;;0");
    // An entry of only three parts reads back with an empty format.
    const auto short3 = ParseFieldMap("-1;ID;ID");
    ASSERT_EQ(short3.size(), 1u);
    EXPECT_EQ(short3[0].Format, "");
    // An empty text throws rather than giving an empty map.
    EXPECT_EQ(MessageOf([] { ParseFieldMap(""); }), "The field map entry \"\" has fewer than three parts (\"\").");
}

}  // namespace
}  // namespace tabvane
