#pragma once

#include "access/Connection.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tabvane::test {

// One database reached through a real ODBC driver, as the shared tests of
// OdbcBehaviourTest.cpp use it: how to connect, and the column types its
// DDL needs for each kind of value.
struct OdbcBackend {
    std::string label;
    // Gives an unopened connection its provider and settings; folder is a
    // fresh temporary folder of the test.
    std::function<void(Connection&, const std::string& folder)> configure;
    // Sets up a connection that fails to log on, with the given password.
    std::function<void(Connection&, const std::string& folder, const std::string& password)> configureFailing;
    std::string schema;  // the schema of new tables; "" where there are none
    bool useUnicode = false;  // provider option "UseUnicode"
    std::string wideTextType;
    std::string bigTextType;
    std::string blobType;
    std::string bytesType;
    std::string boolType;
    std::string doubleType;
    std::string exactDecimalType;  // holds "-12345678901234.567891" exactly
    bool readsLongColumnsInBlocks = false;
    bool reportsConstraintClass = false;  // a duplicate key has SQLSTATE class 23
    bool reportsDecimalPrecision = true;  // SQLColumns gives precision and scale of decimals right
};

inline void PrintTo(const OdbcBackend& backend, std::ostream* out) { *out << backend.label; }

// The fixture of the shared tests: an open connection to the backend.
class OdbcBehaviour : public ::testing::TestWithParam<OdbcBackend> {
protected:
    void SetUp() override;
    // Drops the table when it exists and creates it with the columns.
    void Recreate(const std::string& table, const std::string& columns);

    TempFolder folder_;
    Connection connection_;
};

}  // namespace tabvane::test
