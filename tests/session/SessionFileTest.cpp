// Session files of every convert type: what a save writes, in which order,
// and that a load gives the same session back.
#include "factory/AppSettings.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"
#include "session/EmulatedSides.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/QuerySourceOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/ScopedSetting.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::EmulatedSides;
using test::ReadAll;
using test::WriteAll;

// A file under tests/data/session/.
std::string SessionData(const std::string& name) {
    // Reads the expected file byte for byte from the folder the build names, so comparing with it
    // also checks the encoding and the line breaks.
    return ReadFileBytes(std::string(TABVANE_SESSION_DATA_DIR) + "/" + name);
}

// These helpers each cast a session part to the class its convert type uses; a dynamic_cast to a
// reference throws std::bad_cast instead of giving null, so a session of the wrong type fails the
// test at once.
TTableSourceOptions& TableSource(TConvertSession& session) {
    return dynamic_cast<TTableSourceOptions&>(session.SourceSet().Source());
}

TQuerySourceOptions& QuerySource(TConvertSession& session) {
    return dynamic_cast<TQuerySourceOptions&>(session.SourceSet().Source());
}

TTableDestOptions& TableDest(TConvertSession& session) {
    return dynamic_cast<TTableDestOptions&>(session.DestSet().Dest());
}

TSchemaChoiceOptions& Choice(TConvertSession& session) {
    // Two casts: the source set must be the N-item set before its choice can be asked for, and
    // that choice must be the schema choice.
    return dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(session.SourceSet()).Choice());
}

TSchemaContainOptions& Container(TConvertSession& session) {
    return dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(session.DestSet()).Container());
}

TNToNItemMapOptions& NToNMap(TConvertSession& session) {
    return dynamic_cast<TNToNItemMapOptions&>(session.ItemMap());
}

// The source columns Name then ID of dbo.Orders, into NAME and ID of
// DB2INST1.ORDERS by upsert on ID.
void MapOrdersColumns(TConvertSession& session) {
    TSourceOptions& source = session.SourceSet().Source();
    // AddColumn takes the source column's index first, so adding index 1 before index 0 puts Name
    // ahead of ID.
    source.MapColumns = true;
    source.AddColumn(1, "Name");
    source.AddColumn(0, "ID");
    TTableDestOptions& dest = TableDest(session);
    dest.SetSchemaName("DB2INST1");
    dest.SetDestTableName("ORDERS");
    dest.SetLoadTypeName("Upsert");
    dest.SetUpdateKeyName("ID");
    // Called once the schema, table, load type and update key are set, and before any field is
    // added.
    dest.AfterLoad();
    // NAME's third part is "N/A" and ID's is empty, so the save writes both a filled and an empty
    // value of that part.
    dest.AddField({"NAME", "", "N/A"});
    dest.AddField({"ID", "", ""});
}

void SetRowsAndMisc(TConvertSession& session) {
    // With "Part" the session loads 100 rows after skipping 50; together with the error count and
    // the log path, every convert type saves the same values here.
    session.RowsSelect().LoadRowsType = "Part";
    session.RowsSelect().LoadRows = 100;
    session.RowsSelect().SkipRows = 50;
    session.Misc().ErrorsToAllow = 7;
    session.Misc().LogFile = "/var/log/tabvane/run.log";
}

// A session of each convert type as a user sets it up in the wizard.
std::unique_ptr<TConvertSession> ConfiguredSession(EmulatedSides& sides, const std::string& convertType) {
    auto session = sides.NewSession(convertType);
    // Any convert type other than the first three, TableSetToTableSet among them, takes the last
    // branch with the N-to-N models.
    if (convertType == "TableToTable") {
        TableSource(*session).SetSchemaName("dbo");
        TableSource(*session).SetItemName("Orders");
        MapOrdersColumns(*session);
    } else if (convertType == "QueryToTable") {
        QuerySource(*session).SetQueryText("select ID, Name\r\nfrom dbo.Orders\nwhere ID < 3;");
        MapOrdersColumns(*session);
    } else if (convertType == "TableSetToTable") {
        Choice(*session).SchemaOptions().Schema = "dbo";
        Choice(*session).Items() = {"Orders", "Order Details"};
        MapOrdersColumns(*session);
    } else {
        Choice(*session).SchemaOptions().Schema = "dbo";
        Choice(*session).Items() = {"Orders", "Order Details"};
        Container(*session).DestSchemaOptions().Schema = "DB2INST1";
        Container(*session).BatchOptions().LoadType = "Append";
        TNToNItemMapOptions& map = NToNMap(*session);
        // The second table maps to kToBeCreated rather than to a named table.
        map.Items = {{true, "Orders", "ORDERS"}, {true, "Order Details", kToBeCreated}};
        auto& columns = dynamic_cast<TTableItemMapDestColumnOptions&>(map.DestColumns());
        // Entries are split by "|" and their parts by ";"; the Name entry starts with 0 and has an
        // empty target, and Ordered carries a date format with commas and blanks.
        columns.FieldsMaps.Add("Orders", "-1;ID;ID;;0|0;Name;;;0|-1;Ordered;ORDERED;dd,mm,yyyy hh24:mi:ss;0");
    }
    SetRowsAndMisc(*session);
    // The wizard of Tables To Tables sets how many tables run at once.
    if (convertType == "TableSetToTableSet") session->Misc().ParallelItems = 4;
    return session;
}

class SessionFileTest : public testing::Test {
protected:
    // Each test gets fresh emulated source and target sides, whose home folder holds the files the
    // test writes.
    SessionFileTest() : sides_(test::SampleSource(), test::SampleTarget()) {}
    EmulatedSides sides_;
};

TEST_F(SessionFileTest, EachConvertTypeWritesItsKeysInOrderAndLoadsTheSameSession) {
    const std::pair<const char*, const char*> types[] = {{"TableToTable", "uld"},
                                                         {"QueryToTable", "ulq"},
                                                         {"TableSetToTable", "uls"},
                                                         {"TableSetToTableSet", "ula"}};
    // For each type, the saved file must equal the stored one with that extension, and loading it
    // must give a session that SameAs finds equal in both directions.
    for (const auto& [convertType, extension] : types) {
        SCOPED_TRACE(convertType);
        const std::string file = sides_.home.File(std::string("saved.") + extension);
        auto session = ConfiguredSession(sides_, convertType);
        session->SaveToFile(file);
        EXPECT_EQ(ReadAll(file), SessionData(std::string("saved.") + extension));

        auto loaded = sides_.LoadSession(file);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ConvertTypeOptions().ConvertType, convertType);
        EXPECT_TRUE(loaded->SameAs(*session));
        EXPECT_TRUE(session->SameAs(*loaded));
        // Saving leaves the session unchanged; one changed value afterwards must make IsChanged
        // true.
        EXPECT_FALSE(session->IsChanged());
        session->Misc().ErrorsToAllow = 8;
        EXPECT_TRUE(session->IsChanged());
    }
}

// How many tables a session runs at once: its own "ParallelItems", else
// config.ini's; a value that is not a count is refused when the file loads,
// never read as another count.
TEST_F(SessionFileTest, ParallelItemsIsTheSessionsOwnCountElseConfigsAndABadOneIsRefused) {
    // config.ini's count is 3 for this test only, so a session without a count of its own must
    // report 3.
    const test::ScopedSetting<int> config(&AppSettings::parallelItems, 3);
    const std::string file = sides_.home.File("parallel.ula");
    ConfiguredSession(sides_, "TableSetToTableSet")->SaveToFile(file);
    const std::string saved = ReadAll(file);
    // ConfiguredSession gives Tables To Tables sessions 4, so this line is in the save, and each
    // case swaps it for its own line.
    const std::string key = "ParallelItems=4\r\n";
    ASSERT_NE(saved.find(key), std::string::npos);
    struct Case {
        std::string line;        // the key's line in the file; "" for none
        std::optional<int> own;  // what the session holds
        std::string refused;     // what the load error names; "" when it loads
    };
    // An empty line removes the key; " 16 " shows that blanks around the number are accepted and
    // that 16 is the highest count; 0, 17, -1, a word, a fraction and an empty value are refused
    // with their raw text in the message.
    const Case cases[] = {
        {"", std::nullopt, ""},
        {"ParallelItems=1\r\n", 1, ""},
        {"ParallelItems= 16 \r\n", 16, ""},
        {"ParallelItems=0\r\n", std::nullopt, "ParallelItems=0:"},
        {"ParallelItems=17\r\n", std::nullopt, "ParallelItems=17:"},
        {"ParallelItems=-1\r\n", std::nullopt, "ParallelItems=-1:"},
        {"ParallelItems=four\r\n", std::nullopt, "ParallelItems=four:"},
        {"ParallelItems=2.5\r\n", std::nullopt, "ParallelItems=2.5:"},
        {"ParallelItems=\r\n", std::nullopt, "ParallelItems=:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = saved;
        text.replace(text.find(key), key.size(), c.line);
        WriteAll(file, text);
        if (!c.refused.empty()) {
            EXPECT_EQ(test::MessageOf([&] { sides_.LoadSession(file); }),
                      "The session file " + file + " has [Load] " + c.refused + " not a whole number from 1 to 16.");
            continue;
        }
        auto session = sides_.LoadSession(file);
        ASSERT_TRUE(session);
        EXPECT_EQ(session->Misc().ParallelItems, c.own);
        // The session's own count wins, and none falls back to config.ini: nullopt gives 3, " 16 "
        // gives 16.
        EXPECT_EQ(SessionParallelItems(session->Misc()), c.own.value_or(3));
        session->SaveToFile(file);
        const std::string savedAgain = ReadAll(file);
        if (c.own) {
            // The leading line break makes the key start its own line; " 16 " is saved back as
            // "ParallelItems=16".
            EXPECT_NE(savedAgain.find("\r\nParallelItems=" + std::to_string(*c.own) + "\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(savedAgain.find("ParallelItems"), std::string::npos) << "a session without its own count saves none";
        }
    }
}

TEST_F(SessionFileTest, AQueryKeepsItsLinesWhateverTheirLineBreaks) {
    const std::string file = sides_.home.File("query.ulq");
    auto session = ConfiguredSession(sides_, "QueryToTable");
    // The text mixes CRLF, LF and a lone CR, and its string literal holds the "{<br>}" that the
    // file uses between lines.
    QuerySource(*session).SetQueryText("select ID,\r\n  Name\nfrom dbo.Orders\rwhere Name <> 'a{<br>}b'");
    session->SaveToFile(file);
    // The saved value is one line, with every break, of whatever kind, written as "{<br>}".
    EXPECT_EQ(IniDocument(file).ReadString("Load", "Sql"),
              "select ID,{<br>}  Name{<br>}from dbo.Orders{<br>}where Name <> 'a{<br>}b'");
    auto loaded = sides_.LoadSession(file);
    // Loading turns each "{<br>}" back into CRLF, so the one inside the quoted string also comes
    // back as a line break.
    EXPECT_EQ(QuerySource(*loaded).QueryText(),
              "select ID,\r\n  Name\r\nfrom dbo.Orders\r\nwhere Name <> 'a\r\nb'");
    EXPECT_TRUE(loaded->SameAs(*session)) << "the same lines, whatever their line breaks";
    EXPECT_EQ(QuerySource(*loaded).OriginColumns, (std::vector<std::string>{"ID", "Name"}))
        << "the sample was read with the query's lines";
}

// A Tables To Tables file as an older version or a user writes it: UTF-16
// with a byte-order mark, quoted values, "#" between the parts of map
// entries, fallback keys, a table name with a blank as the only chosen
// table, and keys and sections the session does not own.
TEST_F(SessionFileTest, AHandWrittenFileIsReadAndItsOtherKeysSurviveASave) {
    const std::string text =
        "; written by hand\r\n"
        "[SourceDB]\r\nServer=sql01\r\n"
        "[LOAD]\r\nConvertType=TableSetToTableSet\r\nSourceType=TableSet\r\nDestType=TableSet\r\n"
        "Schema=\"dbo\"\r\n"
        "SelectedItems=\"Order Details\"\r\n"
        "DestSchema='DB2INST1'\r\n"
        "LoadType=1\r\n"
        "TableMaps=-1#Order Details#To Be Created|0#Orders#ORDERS\r\n"
        "FieldsMaps=\"Order Details=-1#OrderID#ORDERID##0|-1#Product#PRODUCT#dd,mm yyyy#0\",Orders=-1#ID#ID##0\r\n"
        "ErrorsToAllow=3\r\n"
        "Comment=kept\r\n";
    const std::string file = sides_.home.File("hand.ula");
    // FF FE is the UTF-16 little-endian byte-order mark, followed by the text converted from
    // UTF-8.
    WriteAll(file, "\xFF\xFE" + Utf8ToUtf16Le(text));

    auto session = sides_.LoadSession(file);
    ASSERT_TRUE(session);
    // The double quotes around Schema and the single quotes around DestSchema are removed on
    // reading, and the keys under "[LOAD]" are still found.
    EXPECT_EQ(Choice(*session).SchemaOptions().Schema, "dbo");
    EXPECT_EQ(Choice(*session).Items(), std::vector<std::string>{"Order Details"});
    EXPECT_EQ(Container(*session).DestSchema(), "DB2INST1");
    EXPECT_EQ(Container(*session).BatchOptions().LoadType, "Append") << "a set's \"1\" is Append";
    const TNToNItemMapOptions& map = NToNMap(*session);
    // The Orders entry starts with 0 and Orders is not among SelectedItems, so only the Order
    // Details entry remains, its "To Be Created" read as kToBeCreated.
    ASSERT_EQ(map.Items.size(), 1u) << "the unselected Orders entry is dropped";
    EXPECT_EQ(map.Items[0], (TItemMapItem{true, "Order Details", kToBeCreated}));
    const auto& columns = dynamic_cast<TTableItemMapDestColumnOptions&>(NToNMap(*session).DestColumns());
    // A comma separates the two tables; the first table's quoted value, whose date format holds a
    // comma, comes back whole, with each "#" between parts turned into ";".
    EXPECT_EQ(columns.FieldsMaps.ToLines(),
              (std::vector<std::string>{"Order Details=-1;OrderID;ORDERID;;0|-1;Product;PRODUCT;dd,mm yyyy;0",
                                        "Orders=-1;ID;ID;;0"}));
    TTableSourceOptions& source = TableSource(*session);
    EXPECT_FALSE(source.MapColumns) << "a file without MapColumns keeps the source's defaults";
    EXPECT_TRUE(source.ColumnIndexes.empty());
    // The table source takes the only chosen table, whose name holds a blank, and reads two sample
    // rows from it.
    EXPECT_EQ(source.TableName(), "Order Details");
    EXPECT_EQ(source.SampleRowList.size(), 2u);
    EXPECT_EQ(session->Misc().ErrorsToAllow, 3);

    session->SaveToFile(file);
    const std::string saved = ReadAll(file);
    ASSERT_TRUE(saved.starts_with("\xFF\xFE")) << "the file stays UTF-16";
    const std::string savedText = Utf16LeToUtf8(saved.substr(2));
    // Lines the session does not own keep their text; SelectedItems is written with its quoted
    // name inside another pair of quotes, and TableMaps with ";" and without the dropped Orders
    // entry.
    for (const char* kept : {"; written by hand\r\n", "[SourceDB]\r\nServer=sql01\r\n", "Schema=\"dbo\"\r\n",
                             "Comment=kept\r\n", "SelectedItems=\"\"Order Details\"\"\r\n",
                             "TableMaps=-1;Order Details;To Be Created\r\n"}) {
        EXPECT_NE(savedText.find(kept), std::string::npos) << kept << " in\n" << savedText;
    }
    // A save over an existing file keeps the former content beside it, with ".bak" appended to the
    // name.
    EXPECT_TRUE(FileExists(file + ".bak"));
    auto reloaded = sides_.LoadSession(file);
    EXPECT_TRUE(reloaded->SameAs(*session));
    EXPECT_EQ(Choice(*reloaded).Items(), std::vector<std::string>{"Order Details"});
}

}  // namespace
}  // namespace tabvane
