/*
 * Tests how a convert type name becomes its source and destination kinds and its shape, and how
 * the section of a session file is found. Also tests how the type, row-selection and miscellaneous
 * option models round-trip through one section of a file. Covers the values those models read when
 * keys are missing or malformed.
 */
#include "session/ModelFiles.h"
#include "session/ConvertType.h"
#include "session/RowsAndMiscOptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::TempFolder;
using test::WriteAll;

// QueryToTableSet has none of the three shapes, while an unknown name gets empty sides yet reports
// one-to-one.
TEST(ConvertType, NamesAndShapes) {
    struct Case {
        const char* name;
        const char* source;
        const char* dest;
        bool oneToOne, nToOne, nToN;
    };
    const Case cases[] = {
        {"TableToTable", "Table", "Table", true, false, false},
        {"QueryToTable", "Query", "Table", true, false, false},
        {"TableSetToTable", "TableSet", "Table", false, true, false},
        {"TableSetToTableSet", "TableSet", "TableSet", false, false, true},
        {"QueryToTableSet", "Query", "TableSet", false, false, false},
        {"Nonsense", "", "", true, false, false},
    };
    for (const Case& c : cases) {
        const auto type = NewConvertType(c.name);
        EXPECT_EQ(type->SourceType, c.source) << c.name;
        EXPECT_EQ(type->DestType, c.dest) << c.name;
        EXPECT_EQ(type->IsOneToOne(), c.oneToOne) << c.name;
        EXPECT_EQ(type->IsNToOne(), c.nToOne) << c.name;
        EXPECT_EQ(type->IsNToN(), c.nToN) << c.name;
    }
    // For a set kind, ItemTypeOf gives the kind of one item and ItemsWord the plural word used in
    // texts.
    EXPECT_EQ(ItemTypeOf("TableSet"), "Table");
    EXPECT_EQ(ItemsWord("TableSet"), "tables");
    EXPECT_EQ(NewConvertType("TableToTable")->Text(),
              "ConvertType: TableToTable, SourceType: Table, DestType: Table, SourceStoreType: ");
}

TEST(ConvertType, TheSectionIsTheFirstKnownOneAndTheTypeNeedsBothSides) {
    TempFolder folder;
    const std::string file = folder.File("s.ula");
    // The "[CONVERT]" after ";" sits inside a comment line and is skipped; the upper-case "[LOAD]"
    // is reported as "Load".
    WriteAll(file, "; [CONVERT] mentioned in a comment\r\n[LOAD]\r\nConvertType=TableToTable\r\nSourceType=Table\r\n"
                   "DestType=Table\r\n");
    IniDocument loaded(file);
    EXPECT_EQ(DetectSessionSection(loaded), "Load");
    const auto type = LoadConvertType(loaded);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->ConvertType, "TableToTable");
    WriteAll(file, "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=\r\n");
    IniDocument withoutDestination(file);
    // A type with an empty DestType is not loaded at all.
    EXPECT_EQ(LoadConvertType(withoutDestination), nullptr);
    WriteAll(file, "[Other]\r\nConvertType=TableToTable\r\n");
    EXPECT_EQ(DetectSessionSection(IniDocument(file)), "");
}

TEST(ConvertType, SavedAndLoadedModelsAreTheSame) {
    TempFolder folder;
    const std::string file = folder.File("s.uld");
    TConvertTypeOptions type("TableToTable", "Table", "Table");
    TConvertRowsSelectOptions rows;
    rows.LoadRowsType = "Part";
    rows.LoadRows = 100;
    rows.SkipRows = 50;
    TConvertMiscOptions misc;
    misc.ErrorsToAllow = 7;
    misc.LogFile = "/var/log/tabvane/run.log";
    // All three models write into the same section in turn, so their keys follow one another in
    // save order, each line ending in CRLF.
    test::SaveModel(type, file, "Load");
    test::SaveModel(rows, file, "Load");
    test::SaveModel(misc, file, "Load");
    EXPECT_EQ(test::ReadAll(file),
              "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\nSourceStoreType=\r\n"
              "LoadRowsType=Part\r\nLoadRows=100\r\nSkipRows=50\r\nErrorsToAllow=7\r\n"
              "LogFile=/var/log/tabvane/run.log\r\n");
    TConvertTypeOptions type2;
    TConvertRowsSelectOptions rows2;
    TConvertMiscOptions misc2;
    // The section is named "load" here, yet the "[Load]" written above is read.
    test::LoadModel(type2, file, "load");
    test::LoadModel(rows2, file, "load");
    test::LoadModel(misc2, file, "load");
    EXPECT_TRUE(type.SameAs(type2));
    EXPECT_TRUE(rows.SameAs(rows2));
    EXPECT_TRUE(misc.SameAs(misc2));
    EXPECT_TRUE(rows2.IsPart());
    // SameAs between models of different kinds is false.
    EXPECT_FALSE(type.SameAs(rows));
}

TEST(ConvertType, MissingErrorLimitReadsFifty) {
    TempFolder folder;
    // The file has no ErrorsToAllow key and a LoadRows value that is not a number; these read back
    // as 50 and 0.
    WriteAll(folder.File("s.uld"), "[Load]\r\nLoadRows=x\r\n");
    TConvertMiscOptions misc;
    test::LoadModel(misc, folder.File("s.uld"), "Load");
    EXPECT_EQ(misc.ErrorsToAllow, 50);
    TConvertRowsSelectOptions rows;
    test::LoadModel(rows, folder.File("s.uld"), "Load");
    EXPECT_EQ(rows.LoadRows, 0);
    EXPECT_FALSE(rows.IsPart());
}

}  // namespace
}  // namespace tabvane
