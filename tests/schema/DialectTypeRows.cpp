// The type maps hold the rows of SQL Server and DB2 once the folders of
// those databases register them, as the program does at start-up.
#include "dialects/db2/DB2TypeRows.h"
#include "dialects/mssql/MsSqlTypeRows.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

class DialectTypeRows : public testing::Environment {
public:
    void SetUp() override {
        RegisterMsSqlTypeRows();
        RegisterDB2TypeRows();
    }
};

const testing::Environment* const kDialectTypeRows = testing::AddGlobalTestEnvironment(new DialectTypeRows);

}  // namespace
}  // namespace tabvane
