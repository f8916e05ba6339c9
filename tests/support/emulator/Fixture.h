#pragma once

#include "access/Values.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabvane::test {

// One value of a fixture row: NULL, a number, a text or bytes.
struct FixtureValue {
    FixtureValue(std::nullptr_t) : value(ParamValue::Null(TFieldType::ftUnknown)) {}
    FixtureValue(int number) : value(ParamValue::LargeInt(number)) {}
    FixtureValue(std::int64_t number) : value(ParamValue::LargeInt(number)) {}
    FixtureValue(double number) : value(ParamValue::Float(number)) {}
    FixtureValue(const char* text) : value(ParamValue::String(text)) {}
    FixtureValue(std::string text) : value(ParamValue::String(std::move(text))) {}
    // Raw bytes, for binary columns.
    static FixtureValue Bytes(std::string bytes);

    ParamValue value;
};

// A compact description of a database: schemas, tables with their
// columns written as the server's own CREATE TABLE writes them (so SQL
// Server fixtures use SQL Server types, DB2 fixtures DB2 types), keys,
// indexes, rows and views. ServerEmulator::Load builds it through the
// server's own statements.
//
//   Fixture source;
//   source.AddTable("dbo", "Orders")
//       .Columns("ID int identity, Name nvarchar(50) not null default 'x', Amount decimal(10,2)")
//       .PrimaryKey("ID")
//       .Index("IX_Name", "Name")
//       .Row({1, "Alice", "12.50"})
//       .Row({2, nullptr, 3});
class Fixture {
public:
    class Table {
    public:
        Table(std::string schema, std::string name) : schema_(std::move(schema)), name_(std::move(name)) {}

        // Column definitions, "," between them, as in CREATE TABLE (...).
        Table& Columns(std::string definitions);
        // Key columns, "," between them; the constraint name is the
        // server's own when none is given.
        Table& PrimaryKey(std::string columns, std::string constraintName = {});
        Table& Index(std::string name, std::string columns);
        Table& UniqueIndex(std::string name, std::string columns);
        // One value per column, in column order (identity columns included).
        Table& Row(std::vector<FixtureValue> values);
        // count rows, made by row(i) for i = 1..count.
        Table& Rows(int count, const std::function<std::vector<FixtureValue>(int)>& row);

        struct IndexDefinition {
            std::string name;
            std::string columns;
            bool unique;
        };
        const std::string& Schema() const { return schema_; }
        const std::string& Name() const { return name_; }
        const std::string& ColumnDefinitions() const { return columns_; }
        const std::string& KeyColumns() const { return keyColumns_; }
        const std::string& KeyName() const { return keyName_; }
        const std::vector<IndexDefinition>& Indexes() const { return indexes_; }
        const std::vector<std::vector<FixtureValue>>& RowValues() const { return rows_; }

    private:
        std::string schema_;
        std::string name_;
        std::string columns_;
        std::string keyColumns_;
        std::string keyName_;
        std::vector<IndexDefinition> indexes_;
        std::vector<std::vector<FixtureValue>> rows_;
    };

    struct ViewDefinition {
        std::string schema;
        std::string name;
        std::string select;
    };

    // A schema that exists even without tables.
    Fixture& Schema(std::string name);
    // A table; the reference stays valid while the fixture lives.
    Table& AddTable(std::string schema, std::string name);
    // A view from a query in the server's dialect (tables of its own schema only).
    Fixture& View(std::string schema, std::string name, std::string select);

    const std::vector<std::string>& Schemas() const { return schemas_; }
    const std::vector<std::unique_ptr<Table>>& Tables() const { return tables_; }
    const std::vector<ViewDefinition>& Views() const { return views_; }

private:
    std::vector<std::string> schemas_;
    std::vector<std::unique_ptr<Table>> tables_;
    std::vector<ViewDefinition> views_;
};

}  // namespace tabvane::test
