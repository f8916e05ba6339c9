// The write modes side by side with the PostgreSQL test server as the
// destination (through its ODBC driver, which keeps nothing of a refused
// multi-row insert or parameter array): every scenario of a load ends with
// the same rows, bad file, log lines and counts as one record at a time. A
// commit fails here as it does on a server that checks a key when the
// unit of work commits.
// The source is the SQL Server emulator.
#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "e2e/WriteModeScenarios.h"
#include "support/postgres/PostgresAdmin.h"

#include <gtest/gtest.h>

#include <optional>

namespace tabvane {
namespace {

using test::Lines;

const char kDatabase[] = "tabvane_write_modes";

class WriteModeOnPostgres : public test::WriteModeRunFixture {
protected:
    WriteModeOnPostgres() : WriteModeRunFixture(test::Fixture{}) {}

    void SetUp() override {
        server_ = test::FindPostgresServer();
        if (!server_) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest -L pg)";
        admin_.emplace(*server_);
        admin_->Run("postgres", {std::string("drop database if exists ") + kDatabase,
                                 std::string("create database ") + kDatabase});
        admin_->Run(kDatabase, {"create schema \"DB2INST1\""});
        // The destination's connection now reaches the server through ODBC.
        RegisterProvider(std::make_shared<OdbcProvider>("DB2", OdbcServerKind::Db2, server_->odbcTemplate));
        Connection& connection = sides_.destFactory.GetConnection();
        connection.Close();
        connection.SetServer("127.0.0.1");
        connection.SetPort(server_->port);
        connection.SetDatabase(kDatabase);
        connection.SetUserName("postgres");
        connection.Open();
    }

    void ResetTarget(const std::vector<int>& existingIds) override {
        std::vector<std::string> statements = {
            "drop table if exists \"DB2INST1\".\"DST\"",
            "create table \"DB2INST1\".\"DST\" (\"ID\" integer primary key, \"NAME\" varchar(8))"};
        for (int id : existingIds) {
            statements.push_back("insert into \"DB2INST1\".\"DST\" values (" + std::to_string(id) + ", 'old')");
        }
        admin_->Run(kDatabase, statements);
    }

    // A failing commit: the key is checked when the unit of work commits,
    // and a row already holds the record's ID.
    bool Plant(const test::PlantedFault& fault, const std::string&) override {
        using Kind = test::PlantedFault::Kind;
        if (fault.kind == Kind::None) return true;
        if (fault.kind != Kind::FailCommit) return false;
        admin_->Run(kDatabase, {"alter table \"DB2INST1\".\"DST\" drop constraint \"DST_pkey\"",
                                "alter table \"DB2INST1\".\"DST\" add primary key (\"ID\") deferrable initially deferred",
                                "insert into \"DB2INST1\".\"DST\" values (" + std::to_string(fault.atRecord) +
                                    ", 'old')"});
        return true;
    }

    std::vector<Lines> TargetRows() override {
        const std::unique_ptr<Connection> connection = admin_->Open(kDatabase);
        Query query(connection.get());
        query.SetSql("select \"ID\", \"NAME\" from \"DB2INST1\".\"DST\" order by \"ID\"");
        query.Open();
        std::vector<Lines> rows;
        for (; !query.Eof(); query.Next()) {
            rows.push_back({query.AsText(0), query.IsNull(1) ? "NULL" : query.AsText(1)});
        }
        return rows;
    }

    std::optional<test::PostgresServer> server_;
    std::optional<test::PostgresAdmin> admin_;
};

TEST_F(WriteModeOnPostgres, EveryScenarioEndsAsOneRecordAtATimeInEveryMode) { ExpectEveryScenarioAsOneRecordAtATime(); }

}  // namespace
}  // namespace tabvane
