#pragma once

#include <optional>
#include <string>

namespace tabvane::test {

// The PostgreSQL server the "postgres" test fixture started (see
// CMakeLists.txt beside this file): 127.0.0.1, superuser "postgres" with
// trust authentication, database "postgres"; the roles "tabvane_pw" (the
// access layer's tests) and "tabvane_env" (the program's), once a test
// creates them, must give their passwords.
struct PostgresServer {
    int port = 0;
    // ODBC connection string of the "PostgreSQL Unicode" driver as
    // superuser "postgres" on database "postgres".
    std::string odbc;
    // The same as a template of the access layer: {server} {port}
    // {database} {user} {password} in place of the values.
    std::string odbcTemplate;
};

// The server of the file <TABVANE_BINARY_DIR>/tests/postgres/server.env;
// none when the fixture has not run (a test run outside CTest).
std::optional<PostgresServer> FindPostgresServer();

}  // namespace tabvane::test
