#include "session/ConvertType.h"
#include "session/RowsAndMiscOptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::TempFolder;
using test::WriteAll;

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
    EXPECT_EQ(ItemTypeOf("TableSet"), "Table");
    EXPECT_EQ(ItemsWord("TableSet"), "tables");
    EXPECT_EQ(NewConvertType("TableToTable")->Text(),
              "ConvertType: TableToTable, SourceType: Table, DestType: Table, SourceStoreType: ");
}

TEST(ConvertType, SectionIsDetectedTextuallyAndTheTypeNeedsBothSides) {
    TempFolder folder;
    const std::string file = folder.File("s.ula");
    WriteAll(file, "; [CONVERT] mentioned in a comment\r\n[LOAD]\r\nConvertType=TableToTable\r\nSourceType=Table\r\n"
                   "DestType=Table\r\n");
    EXPECT_EQ(DetectSessionSection(file), "Load");
    const auto type = LoadConvertType(file);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->ConvertType, "TableToTable");
    WriteAll(file, "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=\r\n");
    EXPECT_EQ(LoadConvertType(file), nullptr);
    WriteAll(file, "[Other]\r\nConvertType=TableToTable\r\n");
    EXPECT_EQ(DetectSessionSection(file), "");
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
    type.SaveToFile(file, "Load");
    rows.SaveToFile(file, "Load");
    misc.SaveToFile(file, "Load");
    EXPECT_EQ(test::ReadAll(file),
              "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\nSourceStoreType=\r\n"
              "LoadRowsType=Part\r\nLoadRows=100\r\nSkipRows=50\r\nErrorsToAllow=7\r\n"
              "LogFile=/var/log/tabvane/run.log\r\n");
    TConvertTypeOptions type2;
    TConvertRowsSelectOptions rows2;
    TConvertMiscOptions misc2;
    type2.LoadFromFile(file, "load");
    rows2.LoadFromFile(file, "load");
    misc2.LoadFromFile(file, "load");
    EXPECT_TRUE(type.SameAs(type2));
    EXPECT_TRUE(rows.SameAs(rows2));
    EXPECT_TRUE(misc.SameAs(misc2));
    EXPECT_TRUE(rows2.IsPart());
    EXPECT_FALSE(type.SameAs(rows));
}

TEST(ConvertType, MissingErrorLimitReadsFifty) {
    TempFolder folder;
    WriteAll(folder.File("s.uld"), "[Load]\r\nLoadRows=x\r\n");
    TConvertMiscOptions misc;
    misc.LoadFromFile(folder.File("s.uld"), "Load");
    EXPECT_EQ(misc.ErrorsToAllow, 50);
    TConvertRowsSelectOptions rows;
    rows.LoadFromFile(folder.File("s.uld"), "Load");
    EXPECT_EQ(rows.LoadRows, 0);
    EXPECT_FALSE(rows.IsPart());
}

}  // namespace
}  // namespace tabvane
