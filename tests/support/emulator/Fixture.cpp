/*
 * Stores the pieces of a Fixture through chained builder calls: each setter keeps its argument and
 * returns the object it was called on. Tables are held through unique_ptr, so the Table reference
 * that AddTable returns stays valid as more tables are added. Nothing here checks a definition;
 * ServerEmulator::Load later turns them into statements.
 */
#include "support/emulator/Fixture.h"

namespace tabvane::test {

FixtureValue FixtureValue::Bytes(std::string bytes) {
    // Starts from the null constructor only to get an object, then swaps in a binary value,
    // because a std::string argument would become a text value.
    FixtureValue result(nullptr);
    result.value = ParamValue::Binary(std::move(bytes));
    return result;
}

Fixture::Table& Fixture::Table::Columns(std::string definitions) {
    columns_ = std::move(definitions);
    return *this;
}

Fixture::Table& Fixture::Table::PrimaryKey(std::string columns, std::string constraintName) {
    keyColumns_ = std::move(columns);
    keyName_ = std::move(constraintName);
    return *this;
}

Fixture::Table& Fixture::Table::Index(std::string name, std::string columns) {
    indexes_.push_back({std::move(name), std::move(columns), false});
    return *this;
}

Fixture::Table& Fixture::Table::UniqueIndex(std::string name, std::string columns) {
    indexes_.push_back({std::move(name), std::move(columns), true});
    return *this;
}

Fixture::Table& Fixture::Table::Row(std::vector<FixtureValue> values) {
    rows_.push_back(std::move(values));
    return *this;
}

Fixture::Table& Fixture::Table::Rows(int count, const std::function<std::vector<FixtureValue>(int)>& row) {
    // row is called with 1 through count, so count 3 adds row(1), row(2) and row(3); a count of 0
    // or less adds nothing.
    for (int i = 1; i <= count; ++i) rows_.push_back(row(i));
    return *this;
}

Fixture& Fixture::Schema(std::string name) {
    schemas_.push_back(std::move(name));
    return *this;
}

Fixture::Table& Fixture::AddTable(std::string schema, std::string name) {
    tables_.push_back(std::make_unique<Table>(std::move(schema), std::move(name)));
    return *tables_.back();
}

Fixture& Fixture::View(std::string schema, std::string name, std::string select) {
    views_.push_back({std::move(schema), std::move(name), std::move(select)});
    return *this;
}

}  // namespace tabvane::test
