#pragma once

#include "access/Backend.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tabvane::test {

// A database provider for tests that records what it is asked: the
// settings of every connect and every statement run. Statements listed in
// results return those rows (one text column); a statement that contains
// failWhen raises failMessage; other statements return no rows.
class FakeProvider : public Provider {
public:
    explicit FakeProvider(std::string name) : name_(std::move(name)) {}

    // Registers a fresh provider under name (replacing any earlier one).
    static std::shared_ptr<FakeProvider> Install(const std::string& name);

    std::string Name() const override { return name_; }
    std::unique_ptr<Session> Connect(const ConnectionSettings& settings) override;

    std::vector<ConnectionSettings> connects;
    std::string connectError;                                     // Connect raises it when set
    std::function<void(const ConnectionSettings&)> onConnect;     // runs inside Connect
    std::vector<std::string> statements;
    std::map<std::string, std::vector<std::string>> results;
    std::string failWhen;
    std::string failMessage = "statement failed";
    std::string serverVersion = "fake 1.0";  // the sessions' server version text

private:
    std::string name_;
};

}  // namespace tabvane::test
