#pragma once

#include <string>

namespace tabvane {

// A table named in one line, as a run's messages and report name it:
// "DB: Sales, Table: dbo.Orders". Schema and table are trimmed; without a
// schema the table stands alone ("DB: Sales, Table: Orders").
std::string TableText(const std::string& database, const std::string& schema, const std::string& table);

}  // namespace tabvane
