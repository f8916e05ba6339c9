#pragma once

#include "access/Connection.h"
#include "access/Query.h"
#include "platform/Error.h"
#include "support/FixedClock.h"
#include "support/emulator/ServerEmulator.h"

#include <functional>
#include <string>
#include <vector>

// Small helpers of the emulator tests: connections, all rows of a query
// as texts, the message of a failing call.
namespace tabvane::test {

// An open connection to an emulator (registered by the caller).
inline std::unique_ptr<Connection> Connect(const ServerEmulator& server) {
    auto connection = std::make_unique<Connection>();
    server.Configure(*connection);
    connection->Open();
    return connection;
}

// Every row of a query run through the product's Query, "NULL" for NULL.
inline std::vector<std::vector<std::string>> AllRows(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Open();
    std::vector<std::vector<std::string>> rows;
    while (!query.Eof()) {
        std::vector<std::string> row;
        for (int i = 0; i < query.FieldCount(); ++i) row.push_back(query.IsNull(i) ? "NULL" : query.AsText(i));
        rows.push_back(row);
        query.Next();
    }
    return rows;
}

// The first column of every row.
inline std::vector<std::string> Column(Connection& connection, const std::string& sql) {
    std::vector<std::string> values;
    for (const auto& row : AllRows(connection, sql)) values.push_back(row.at(0));
    return values;
}

// The message of the Error the action raises; "" when it raises none.
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

}  // namespace tabvane::test
