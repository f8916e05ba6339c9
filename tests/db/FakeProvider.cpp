/*
 * Implements the test provider's sessions and statements. Connect records the settings, runs the
 * hook, then either throws connectError or returns a session bound to the provider. Each statement
 * from such a session looks its SQL up in results and appends it to the provider's statements log.
 * Sessions and statements keep a reference to the provider, so the provider must outlive them. The
 * log is shared: savepoint calls land in it as text beside the executed SQL, in call order.
 */
#include "db/FakeProvider.h"

#include "platform/Error.h"

namespace tabvane::test {
namespace {

class FakeStatement : public Statement {
public:
    explicit FakeStatement(FakeProvider& provider) : provider_(provider) {}

    void Prepare(const std::string& sql) override { sql_ = sql; }
    // The SQL is logged before the failure check, so a statement that throws still appears in the
    // log. Lookup in results needs the exact text, while failWhen matches any substring; an empty
    // failWhen matches nothing.
    bool Execute(std::span<const ParamValue>) override {
        provider_.statements.push_back(sql_);
        if (!provider_.failWhen.empty() && sql_.find(provider_.failWhen) != std::string::npos) {
            throw Error(provider_.failMessage);
        }
        const auto found = provider_.results.find(sql_);
        if (found == provider_.results.end()) return false;
        rows_ = found->second;
        row_ = -1;
        return true;
    }
    void ExecuteArray(std::span<const ParamValue> values, std::size_t rows) override {
        // Splits the flat values evenly. Six values with rows 3 give slices of 2 at offsets 0, 2
        // and 4, and the SQL is logged three times. With rows 0 the body never runs, so nothing is
        // divided by zero.
        for (std::size_t row = 0; row < rows; ++row) Execute(values.subspan(row * (values.size() / rows), values.size() / rows));
    }
    std::int64_t RowsAffected() const override { return -1; }
    void SetRowsPerFetch(int) override {}
    const std::vector<ColumnInfo>& Columns() const override { return columns_; }
    // Pre-increments from -1, so with two result rows Fetch returns true, true, then false.
    bool Fetch() override { return ++row_ < static_cast<int>(rows_.size()); }
    bool IsNull(int) override { return false; }
    // Each row is one text and the column index is ignored. Called before the first Fetch, row_ is
    // -1, which at() turns into a huge index and rejects with std::out_of_range.
    std::string Text(int) override { return rows_.at(row_); }
    std::string Bytes(int) override { return rows_.at(row_); }
    SqlDateTime DateTime(int) override { return {}; }
    // Once the rows are cleared, later Fetch calls return false.
    void CloseCursor() override { rows_.clear(); }

private:
    FakeProvider& provider_;
    std::string sql_;
    std::vector<std::string> rows_;
    int row_ = -1;
    std::vector<ColumnInfo> columns_{ColumnInfo{"C1", TFieldType::ftString}};
};

class FakeSession : public Session {
public:
    explicit FakeSession(FakeProvider& provider) : provider_(provider) {}

    std::string ServerVersion() override { return provider_.serverVersion; }
    std::unique_ptr<Statement> NewStatement() override { return std::make_unique<FakeStatement>(provider_); }
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}
    // Savepoints go into the same log as plain text, so tests can check their order against the
    // SQL.
    void SetSavepoint(const std::string& name) override { provider_.statements.push_back("savepoint " + name); }
    void RollbackToSavepoint(const std::string& name) override {
        provider_.statements.push_back("rollback to savepoint " + name);
    }
    MetadataTable ReadMetadata(const std::string&, const OptionMap&) override { return {}; }

private:
    FakeProvider& provider_;
};

}  // namespace

std::shared_ptr<FakeProvider> FakeProvider::Install(const std::string& name) {
    auto provider = std::make_shared<FakeProvider>(name);
    RegisterProvider(provider);
    return provider;
}

std::unique_ptr<Session> FakeProvider::Connect(const ConnectionSettings& settings) {
    connects.push_back(settings);
    // The settings are recorded and the hook runs before connectError is checked, so a failed
    // connect is still seen by both.
    if (onConnect) onConnect(settings);
    if (!connectError.empty()) throw Error(connectError);
    return std::make_unique<FakeSession>(*this);
}

}  // namespace tabvane::test
