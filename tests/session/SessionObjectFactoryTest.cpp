// The product's session object factory: its tables, what it creates for
// each convert type, and its errors.
#include "engine/Outputer.h"
#include "session/ConvertSessionExecutor.h"
#include "session/EmulatedSides.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemMaps.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "session/WizardPartNames.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MessageOf;
using test::WriteAll;

// A window part that remembers what the factory told it.
class ProbePart : public TSessionPart {
public:
    // Keeps the arguments the factory passes when it sets the part up, so the test can read the
    // type key afterwards.
    void SetupPart(const TSessionPartArgs& args) override { Args = args; }
    TSessionPartArgs Args;
};

class SessionObjectFactoryTest : public testing::Test {
protected:
    // factory_ binds to sides_.sessions, which works because sides_ is declared first and is
    // therefore built first.
    SessionObjectFactoryTest() : sides_(test::SampleSource(), test::SampleTarget()), factory_(sides_.sessions) {}
    test::EmulatedSides sides_;
    TZIVeDISessionObjectFactory& factory_;
};

TEST_F(SessionObjectFactoryTest, ConvertTypesOfExtensionsAndTheirFileSettings) {
    struct Case {
        const char* extension;
        const char* convertType;
        const char* recentKey;
        const char* filter;
    };
    const Case cases[] = {
        {".uld", "TableToTable", "TableSessions", "Import From Table Session(*.uld)|*.uld"},
        {".ulq", "QueryToTable", "QuerySessions", "Import From Query Session(*.ulq)|*.ulq"},
        {".uls", "TableSetToTable", "SimilarTablesSessions", "Similar Tables To 1 Table Import Session(*.uls)|*.uls"},
        {".ula", "TableSetToTableSet", "AllSessions", "Batch Table Import Session(*.ula)|*.ula"},
    };
    // Each extension must map to its convert type, and that type's file setting must give the
    // recent-list key, the dialog filter, the extension without its dot, and the "Load" section.
    for (const Case& c : cases) {
        EXPECT_EQ(factory_.ConvertTypeOfExtension(c.extension), c.convertType);
        EXPECT_TRUE(factory_.IsSessionFile(std::string("/a/b") + c.extension));
        const TSessionFileSetting setting = factory_.FileSettingOf(c.convertType);
        EXPECT_EQ(setting.RecentKey, c.recentKey);
        EXPECT_EQ(setting.Filter, c.filter);
        EXPECT_EQ("." + setting.DefaultExt, c.extension);
        EXPECT_EQ(setting.Section, "Load");
        auto session = sides_.NewSession(c.convertType);
        // A new session's recent list lives under the shared key path followed by its type's
        // recent key.
        EXPECT_EQ(session->RecentList().Key(), std::string("Software\\Orvindel\\Tabvane\\") + c.recentKey);
    }
    // IsSessionFile compares the extension with its letter case, while ConvertTypeOfExtension
    // ignores case, so ".ULD" still gives TableToTable.
    EXPECT_FALSE(factory_.IsSessionFile("/a/b.ULD")) << "the extension matches with its letter case";
    EXPECT_EQ(factory_.ConvertTypeOfExtension(".ULD"), "TableToTable") << "the lookup ignores it";
    EXPECT_FALSE(factory_.IsSessionFile("/a/b.txt"));
    // An unknown convert type gets an empty setting instead of an error.
    EXPECT_EQ(factory_.FileSettingOf("Nonsense").Section, "");
    EXPECT_FALSE(factory_.SupportsNullIf());
}

TEST_F(SessionObjectFactoryTest, RecentSessionFilesAreTheConvertTypesList) {
    // TempHome gives the test its own home, so the list written here starts empty and is the one
    // the factory reads.
    test::TempHome home;
    TRecentList queries;
    queries.SetKey("Software\\Orvindel\\Tabvane\\QuerySessions");
    queries.Add("/s/a.ulq");
    queries.Add("/s/b.ulq");
    // The factory reads the list under QueryToTable's key, newest first: b was added last.
    EXPECT_EQ(factory_.RecentSessionFiles("QueryToTable"), (std::vector<std::string>{"/s/b.ulq", "/s/a.ulq"}));
    EXPECT_TRUE(factory_.RecentSessionFiles("TableToTable").empty());
    // Other convert types read their own empty lists, and an unknown type gives an empty list
    // instead of an error.
    EXPECT_TRUE(factory_.RecentSessionFiles("Nonsense").empty());
}

TEST_F(SessionObjectFactoryTest, EachConvertTypeGetsTheModelsOfItsShape) {
    auto oneToOne = sides_.NewSession("QueryToTable");
    EXPECT_NE(dynamic_cast<T1ItemSourceSetOptions*>(&oneToOne->SourceSet()), nullptr);
    EXPECT_NE(dynamic_cast<TQuerySourceOptions*>(&oneToOne->SourceSet().Source()), nullptr);
    EXPECT_NE(dynamic_cast<T1ItemDestSetOptions*>(&oneToOne->DestSet()), nullptr);
    EXPECT_NE(dynamic_cast<TTableDestOptions*>(&oneToOne->DestSet().Dest()), nullptr);
    EXPECT_NE(dynamic_cast<T1To1ItemMapOptions*>(&oneToOne->ItemMap()), nullptr);
    // One-to-one: a single source and a single destination, so the session counts one item.
    EXPECT_EQ(oneToOne->ItemCount(), 1);

    auto nToOne = sides_.NewSession("TableSetToTable");
    auto* nSource = dynamic_cast<TNItemSourceSetOptions*>(&nToOne->SourceSet());
    ASSERT_NE(nSource, nullptr);
    // For TableSetToTable, both the set and the source it holds carry the N-to-1 set type.
    EXPECT_EQ(nSource->SetType(), "SetTypeNTo1");
    EXPECT_EQ(nSource->Source().SetType, "SetTypeNTo1");
    EXPECT_NE(dynamic_cast<TSchemaChoiceOptions*>(&nSource->Choice()), nullptr);
    EXPECT_NE(dynamic_cast<T1ItemDestSetOptions*>(&nToOne->DestSet()), nullptr);
    EXPECT_NE(dynamic_cast<TNTo1ItemMapOptions*>(&nToOne->ItemMap()), nullptr);

    auto nToN = sides_.NewSession("TableSetToTableSet");
    // TableSetToTableSet uses the same source set class with the N-to-N set type, and a schema
    // container on the destination side.
    EXPECT_EQ(dynamic_cast<TNItemSourceSetOptions&>(nToN->SourceSet()).SetType(), "SetTypeNToN");
    auto* nDest = dynamic_cast<TNItemDestSetOptions*>(&nToN->DestSet());
    ASSERT_NE(nDest, nullptr);
    EXPECT_NE(dynamic_cast<TSchemaContainOptions*>(&nDest->Container()), nullptr);
    auto* map = dynamic_cast<TNToNItemMapOptions*>(&nToN->ItemMap());
    ASSERT_NE(map, nullptr);
    EXPECT_NE(dynamic_cast<TTableItemMapDestColumnOptions*>(&map->DestColumns()), nullptr);
    // The N-to-N map throws here, with a message naming the method and its argument.
    EXPECT_EQ(MessageOf([&] { map->GetOriginIndex(0); }), "TNToNItemMapOptions.GetOriginIndex(0)");

    EXPECT_EQ(dynamic_cast<TConvertSessionExecutor*>(factory_.NewSessionExecutor("a.uld").get()) != nullptr, true);
    // Given a log file path, the factory makes the outputer that writes to a log.
    EXPECT_NE(dynamic_cast<TLogConvertOutputer*>(factory_.NewOutputer("a.uld", "/tmp/x.log").get()), nullptr);
}

TEST_F(SessionObjectFactoryTest, NameTablesAndTheirErrors) {
    // Each lookup takes a type key and a class-type key and returns the registered name of the
    // class it finds.
    EXPECT_EQ(factory_.GetSourceTypeClass("Table", "SourceOptions"), RegisteredName(TTableSourceOptions::kClassName));
    // "Query_Origin" is the form OriginKey builds, and it has entries of its own.
    EXPECT_EQ(factory_.GetSourceTypeClass("Query_Origin", "SourceUIPackage"),
              RegisteredName(wizard_parts::kQuerySourceUIPackage));
    EXPECT_EQ(factory_.GetDestTypeClass("Table", "DestSetContainOptions"),
              RegisteredName(TSchemaContainOptions::kClassName));
    // An unknown class type fails with "TryGetValue False"; a known pair with an empty class, as
    // below, fails with "Result Empty".
    EXPECT_EQ(MessageOf([&] { factory_.GetSourceTypeClass("Table", "Nothing"); }),
              "TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error SourceType/ClassType: "
              "Table/Nothing");
    EXPECT_EQ(MessageOf([&] { factory_.GetDestTypeClass("Query", "DestOptions"); }),
              "TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error DestType/ClassType: Query/DestOptions");
    // QualifiedClassName joins "U" plus the name, a dot, and "T" plus the name, the form that the
    // registry's messages and registrations use.
    EXPECT_EQ(TConvertSessionObjectFactory::QualifiedClassName("TableSourceOptions"),
              "UTableSourceOptions.TTableSourceOptions");
    EXPECT_EQ(TConvertSessionObjectFactory::OriginKey("Table"), "Table_Origin");
}

// The window classes come with the window layer: until then their names
// are known and creating one fails with the registry's message.
TEST_F(SessionObjectFactoryTest, WindowPartsAreNamedAndFailClearlyUntilRegistered) {
    // Convert type options of one one-to-one type and one N-to-N type, for the creators that
    // choose by shape.
    const auto t2t = NewConvertType("TableToTable");
    const auto t2ts = NewConvertType("TableSetToTableSet");
    // Each creator looks up a class name in its tables and asks the registry for it; none of these
    // is registered, so each must throw with the qualified name it looked for. "Table" and
    // "Table_Origin" give different source packages, and the field map controller differs between
    // the two shapes.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { factory_.NewSourceUIPackage("Table"); }, "UShowDataSourceUIPackage.TShowDataSourceUIPackage"},
        {[&] { factory_.NewSourceController("Query"); }, "UShowDataSourceController.TShowDataSourceController"},
        {[&] { factory_.NewSourceUIPackage("Table_Origin"); }, "UTableSourceUIPackage.TTableSourceUIPackage"},
        {[&] { factory_.NewSourceSetChoiceController("Table"); }, "USchemaChoiceController.TSchemaChoiceController"},
        {[&] { factory_.NewDestUIPackage("Table"); }, "UTableDestUIPackage.TTableDestUIPackage"},
        {[&] { factory_.NewDestSetContainController("Table"); }, "USchemaContainController.TSchemaContainController"},
        {[&] { factory_.NewSourceAreaUIPackage(*t2ts); }, "UNItemSourceSetUIPackage.TNItemSourceSetUIPackage"},
        {[&] { factory_.NewDestAreaUIPackage(*t2t); }, "UTableDestUIPackage.TTableDestUIPackage"},
        {[&] { factory_.NewExcuteController(*t2ts); },
         "UNItemConvertSessionExecuteController.TNItemConvertSessionExecuteController"},
        {[&] { factory_.NewItemMapController(*t2t); }, "UNullItemMapController.TNullItemMapController"},
        {[&] { factory_.NewFieldMapController(*t2t); }, "UTableFieldMapController.TTableFieldMapController"},
        {[&] { factory_.NewFieldMapController(*t2ts); }, "UNullFieldMapController.TNullFieldMapController"},
        {[&] { factory_.NewPreviewController(*t2ts); }, "UNullPreviewController.TNullPreviewController"},
        {[&] { factory_.NewConvertUIPackage(*t2ts); }, "UBatchConvertUIPackage.TBatchConvertUIPackage"},
        {[&] { factory_.NewItemMapFiledsConfigColumnController("TableSet"); },
         "UTableItemMapFiledsConfigColumnController.TTableItemMapFiledsConfigColumnController"},
        {[&] { factory_.NewDialog("Table", "Source"); }, "UOpenTableDlg.TOpenTableDlg"},
        {[&] { factory_.NewDialog("TableSet", "DestSet"); }, "USelectDestDBSchemaDlg.TSelectDestDBSchemaDlg"},
        {[&] { factory_.NewDialog("Query", "Summary"); }, "USimpleSummaryDlg.TSimpleSummaryDlg"},
        {[&] { factory_.NewDialog("TableSet", "Convert"); }, "UOutputAllDlg.TOutputAllDlg"},
    };
    for (const auto& [create, name] : cases) {
        EXPECT_EQ(MessageOf(create), std::string("Can not find class type: ") + name);
    }
    // A registered part learns its type key, set type and convert type.
    RegisterClass<ProbePart>("UProbeSetUIPackage.TProbeSetUIPackage");
    // Maps the Probe type's choice package to "ProbeSetUIPackage", which QualifiedClassName turns
    // into the name registered just above, so creating it now succeeds.
    factory_.AddSourceTypeClass("Probe", "SourceSetChoiceUIPackage", "ProbeSetUIPackage");
    auto part = factory_.NewSourceSetChoiceUIPackage("Probe");
    auto* probe = dynamic_cast<ProbePart*>(part.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Args.Type, "Probe");
}

TEST_F(SessionObjectFactoryTest, ConvertTypesWithoutAShapeAndOtherErrors) {
    // QueryToTableSet has a source type and a destination type but a shape the factory does not
    // handle.
    const auto queryToSet = NewConvertType("QueryToTableSet");
    // The text after "Error" describes the convert type options, with an empty store type.
    const std::string text = "ConvertTypeOptions: ConvertType: QueryToTableSet, SourceType: Query, DestType: TableSet, "
                             "SourceStoreType: ";
    EXPECT_EQ(MessageOf([&] { factory_.NewSourceSetOptions(*queryToSet); }),
              "TConvertSessionObjectFactory.NewSourceSetOptions Error " + text);
    EXPECT_EQ(MessageOf([&] { factory_.NewItemMapOptions(*queryToSet); }),
              "TConvertSessionObjectFactory.NewItemMapOptions Error " + text);
    EXPECT_EQ(MessageOf([&] { factory_.NewExecuteUIPackage(*queryToSet); }),
              "TConvertSessionObjectFactory.NewExecuteUIPackage Error " + text);
    // Unlike the other creators, the item map controller gives null for this shape instead of
    // throwing.
    EXPECT_EQ(factory_.NewItemMapController(*queryToSet), nullptr);
    EXPECT_EQ(MessageOf([&] { factory_.NewFieldMapController(*NewConvertType("TableToQuery")); }),
              "TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: ConvertType: TableToQuery, "
              "SourceType: Table, DestType: Query, SourceStoreType: ");
    // These two fail in the product's own factory, whose class name starts the message, and name
    // only the source or destination type.
    EXPECT_EQ(MessageOf([&] { factory_.NewItemMapSourceColumnOptions("Table"); }),
              "TZIVeDISessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: Table");
    EXPECT_EQ(MessageOf([&] { factory_.NewItemMapDestColumnController("Table"); }),
              "TZIVeDISessionObjectFactory.NewItemMapDestColumnController Error DestType: Table");
    // An unknown dialog type fails with both keys in the message.
    EXPECT_EQ(MessageOf([&] { factory_.NewDialog("Table", "Nothing"); }), "Error ItemType/DlgType: Table/Nothing");
}

TEST_F(SessionObjectFactoryTest, LoadingTakesTheConvertTypeFromTheSectionElseFromTheExtension) {
    const std::string t2tKeys = "SourceSchema=dbo\r\nSourceTable=Orders\r\nDestTable=ORDERS\r\n";
    // The section wins over the extension.
    const std::string ula = sides_.home.File("table.ula");
    // The [Load] section names TableToTable, so ".ula", which would mean Tables To Tables, is not
    // used.
    WriteAll(ula, "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n" + t2tKeys);
    EXPECT_EQ(sides_.LoadSession(ula)->ConvertTypeOptions().ConvertType, "TableToTable");
    // An empty DestType: the extension decides; the upper-case extension
    // is found too, though IsSessionFile refuses it.
    const std::string upper = sides_.home.File("TABLE.ULD");
    // With DestType empty the extension decides: ".ULD" gives TableToTable despite its upper case.
    WriteAll(upper, "[Load]\r\nConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=\r\n" + t2tKeys);
    auto session = sides_.LoadSession(upper);
    // The keys are read after the models are made, so ConvertType reads QueryToTable while the
    // source stays the table class the extension chose.
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType, "QueryToTable") << "the file's keys are read afterwards";
    EXPECT_NE(dynamic_cast<TTableSourceOptions*>(&session->SourceSet().Source()), nullptr);
    // Loading fetches the source's sample, and its four columns become the origin columns.
    EXPECT_EQ(session->SourceSet().Source().OriginColumns.size(), 4u) << "the source sample is read on load";
    // No section and no known extension: the empty types have no class.
    const std::string unknown = sides_.home.File("table.txt");
    WriteAll(unknown, "[Other]\r\nConvertType=TableToTable\r\n");
    // With no [Load] section and no known extension the source type stays empty, and the lookup of
    // its options class fails with the empty-result message.
    EXPECT_EQ(MessageOf([&] { sides_.LoadSession(unknown); }),
              "TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error SourceType/ClassType: "
              "/SourceOptions");
}

}  // namespace
}  // namespace tabvane
