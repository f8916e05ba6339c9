#pragma once

#include "access/FieldType.h"
#include "dialects/db2/DB2ConvertClassInit.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "schema/TableStruct.h"

#include <string>
#include <vector>

// Destination structures for the writer tests, as the destination options
// leave them: schema, table, load type, update key, the loaded columns
// with their field types, date formats and null texts.
namespace tabvane::test {

struct DestColumn {
    DestColumn(std::string columnName, TFieldType fieldType = TFieldType::ftString, std::string format = {},
               std::string null = {})
        : name(std::move(columnName)), type(fieldType), dateFormat(std::move(format)), nullText(std::move(null)) {}

    std::string name;
    TFieldType type;
    std::string dateFormat;  // "" for none
    std::string nullText;    // "" for none
};

// Registers what a DB2 destination needs: the dialect helper, the date
// format parser and the writer classes.
inline void RegisterDB2Destination() {
    RegisterDB2DBClasses();
    RegisterDB2ConvertClasses();
}

inline void DescribeDestTable(TDBTableStruct& table, const std::string& schema, const std::string& name,
                              const std::vector<DestColumn>& columns, const std::string& loadType = "Append",
                              const std::string& updateKey = "") {
    table.Clear();
    table.SetDBType("DB2");
    table.SchemaName = schema;
    table.TableName = name;
    table.LoadType = loadType;
    table.UpdateKey = updateKey;
    std::vector<std::string> names;
    for (const DestColumn& column : columns) {
        names.push_back(column.name);
        table.FieldTypes[column.name] = column.type;
        if (!column.dateFormat.empty()) table.DateFormats.Set(column.name, column.dateFormat);
        if (!column.nullText.empty()) table.NullValues.Set(column.name, column.nullText);
    }
    table.AllFieldNames = names;
    table.SetFieldNames(names);
}

}  // namespace tabvane::test
