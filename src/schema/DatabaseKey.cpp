/*
 * Turns a database type name into the lower-case key that selects the type maps' tables, and finds
 * a key's position among the eight known keys.
 */
#include "schema/DatabaseKey.h"

#include "factory/TypeRegistry.h"
#include "platform/Text.h"

#include <array>

namespace tabvane {

std::string DatabaseKeyOf(const std::string& dbTypeName) { return LowerCase(NormalizeDBType(dbTypeName)); }

int DatabaseKeyIndex(const std::string& key) {
    static constexpr std::array<const char*, kDatabaseKeyCount> kKeys = {
        "access", "mssql", "oracle", "mysql", "db2", "postgres", "sqlite", "dbf"};
    for (int i = 0; i < kDatabaseKeyCount; ++i) {
        // Exact comparison, so a key must already be lower-case.
        if (key == kKeys[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

}  // namespace tabvane
