/*
 * Tests TGenericFieldTypeMap, which turns a field type of a query into a type of the database
 * chosen by SetDBType. The tests cover the DB2 rows under both spellings of each field type, the
 * guid row that only SQL Server maps to its own type, empty results when no table was found, and
 * the configured default field type that replaces the string type.
 */
#include "access/FieldType.h"
#include "factory/AppSettings.h"
#include "schema/GenericFieldTypeMap.h"

#include "schema/ScopedDefaultFieldType.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Each field type must map the same way under its FieldTypeName and its GenericTypeName. Types the
// DB2 table has no row for, such as ftGuid or ftBCD, come out as varchar(255).
TEST(GenericFieldTypeMap, MapsTheFieldTypesOfAQueryToDB2) {
    const struct {
        TFieldType type;
        const char* expected;
    } rows[] = {
        {TFieldType::ftInteger, "integer"},       {TFieldType::ftLargeint, "bigint"},
        {TFieldType::ftBytes, "graphic(127)"},    {TFieldType::ftBoolean, "smallint"},
        {TFieldType::ftString, "varchar(255)"},   {TFieldType::ftDateTime, "timestamp"},
        {TFieldType::ftDate, "date"},             {TFieldType::ftTime, "time"},
        {TFieldType::ftFloat, "double"},          {TFieldType::ftBlob, "blob"},
        {TFieldType::ftWideString, "vargraphic(255)"}, {TFieldType::ftMemo, "blob"},
        {TFieldType::ftTimeStamp, "timestamp"},   {TFieldType::ftUnknown, "varchar(255)"},
        {TFieldType::ftGuid, "varchar(255)"},     {TFieldType::ftWideMemo, "varchar(255)"},
        {TFieldType::ftSmallint, "varchar(255)"}, {TFieldType::ftBCD, "varchar(255)"},
    };
    TGenericFieldTypeMap map;
    map.SetDBType("DB2");
    for (const auto& row : rows) {
        EXPECT_EQ(map.ConvertFieldType(FieldTypeName(row.type)), row.expected) << FieldTypeName(row.type);
        EXPECT_EQ(map.ConvertFieldType(GenericTypeName(row.type)), row.expected) << GenericTypeName(row.type);
    }
}

TEST(GenericFieldTypeMap, OnlySqlServerKnowsGuids) {
    TGenericFieldTypeMap map;
    map.SetDBType("SQL Server");
    EXPECT_EQ(map.ConvertFieldType("ftGuid"), "uniqueidentifier");
    EXPECT_EQ(map.ConvertFieldType("ftDateTime"), "datetime");
    map.SetDBType("Oracle");
    EXPECT_EQ(map.ConvertFieldType("ftGuid"), "varchar2(255)");
}

// Before any SetDBType, or with an unknown name first, every result is empty. An unknown name set
// after DB2 changes what DBType reports but keeps the DB2 table for conversions.
TEST(GenericFieldTypeMap, WithoutATableEveryTypeIsEmpty) {
    TGenericFieldTypeMap map;
    EXPECT_EQ(map.ConvertFieldType("ftString"), "");
    map.SetDBType("Informix");
    EXPECT_EQ(map.ConvertFieldType("ftString"), "");
    map.SetDBType("DB2");
    map.SetDBType("Informix");  // keeps the DB2 table
    EXPECT_EQ(map.DBType(), "Informix");
    EXPECT_EQ(map.ConvertFieldType("ftInteger"), "integer");
}

// The scoped setting restores the earlier value when it goes out of scope. In all eight databases
// it replaces only ftString; ftWideString keeps its own mapping.
TEST(GenericFieldTypeMap, TheConfiguredDefaultTypeReplacesStringsEverywhere) {
    test::ScopedDefaultFieldType configured("nvarchar(400)");
    for (const char* db : {"DB2", "MsSql", "Oracle", "MySQL", "PostgreSQL", "SQLite", "DBF", "Access"}) {
        TGenericFieldTypeMap map;
        map.SetDBType(db);
        EXPECT_EQ(map.ConvertFieldType("ftString"), "nvarchar(400)") << db;
        EXPECT_NE(map.ConvertFieldType("ftWideString"), "nvarchar(400)") << db;
    }
}

}  // namespace
}  // namespace tabvane
