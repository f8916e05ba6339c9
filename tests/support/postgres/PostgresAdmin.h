#pragma once

#include "support/postgres/PostgresServer.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {
class Connection;
}

namespace tabvane::test {

// Prepares and inspects databases of the test server as its superuser,
// through the ODBC driver under a provider of its own ("PGADMIN"), so that
// the providers the product uses stay as the test set them.
class PostgresAdmin {
public:
    // Registers the provider "PGADMIN" for the server.
    explicit PostgresAdmin(const PostgresServer& server);

    // An open connection to a database of the server.
    std::unique_ptr<Connection> Open(const std::string& database) const;
    // Runs each statement in order; the first failure raises.
    void Run(const std::string& database, const std::vector<std::string>& statements) const;
    // The first column of the first row, as text.
    std::string Scalar(const std::string& database, const std::string& sql) const;

private:
    int port_;
};

}  // namespace tabvane::test
