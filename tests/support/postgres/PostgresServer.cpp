/*
 * Reads the port and ODBC string that the test fixture wrote to server.env under
 * TABVANE_BINARY_DIR, then adds the access layer's connection template. A missing variable, file,
 * port or ODBC string yields no server.
 */
#include "support/postgres/PostgresServer.h"

#include <cstdlib>
#include <fstream>

namespace tabvane::test {

std::optional<PostgresServer> FindPostgresServer() {
    const char* binary = std::getenv("TABVANE_BINARY_DIR");
    if (!binary) return std::nullopt;
    std::ifstream file(std::string(binary) + "/tests/postgres/server.env");
    if (!file) return std::nullopt;
    PostgresServer server;
    std::string line;
    while (std::getline(file, line)) {
        // Keys match only at the start of a line, and a repeated key overwrites the earlier one. A
        // port that atoi cannot read becomes 0, which the check after the loop rejects.
        if (line.rfind("port=", 0) == 0) server.port = std::atoi(line.c_str() + 5);
        if (line.rfind("odbc=", 0) == 0) server.odbc = line.substr(5);
    }
    if (server.port == 0 || server.odbc.empty()) return std::nullopt;
    // BoolsAsChar=0: booleans arrive as booleans, not as "1"/"0" text.
    server.odbcTemplate =
        "Driver={PostgreSQL Unicode};Server={server};Port={port};Database={database};Uid={user};Pwd={password};"
        "CommLog=0;Debug=0;BoolsAsChar=0";
    return server;
}

}  // namespace tabvane::test
