#include "support/postgres/PostgresAdmin.h"

#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"

namespace tabvane::test {

PostgresAdmin::PostgresAdmin(const PostgresServer& server) : port_(server.port) {
    RegisterProvider(std::make_shared<OdbcProvider>("PGADMIN", OdbcServerKind::Db2, server.odbcTemplate));
}

std::unique_ptr<Connection> PostgresAdmin::Open(const std::string& database) const {
    auto connection = std::make_unique<Connection>();
    connection->SetProviderName("PGADMIN");
    connection->SetServer("127.0.0.1");
    connection->SetPort(port_);
    connection->SetDatabase(database);
    connection->SetUserName("postgres");
    connection->Open();
    return connection;
}

void PostgresAdmin::Run(const std::string& database, const std::vector<std::string>& statements) const {
    // One connection serves the whole list, and each statement gets its own Query on it, so the
    // statements run in list order on the same connection.
    auto connection = Open(database);
    for (const std::string& sql : statements) {
        Query query(connection.get());
        query.SetSql(sql);
        query.Execute();
    }
}

std::string PostgresAdmin::Scalar(const std::string& database, const std::string& sql) const {
    auto connection = Open(database);
    Query query(connection.get());
    query.SetSql(sql);
    // Open, not Execute, because a result set is needed; AsText(0) then reads the first column of
    // the current row.
    query.Open();
    return query.AsText(0);
}

}  // namespace tabvane::test
