/*
 * Builds a test server around one shared EmulatorCore: a provider opens sessions on it, and a
 * lazily created admin session runs setup and inspection statements. Load turns a Fixture into the
 * server's own CREATE, INSERT and VIEW statements, and Rows reads stored data back through SQLite.
 * The fault helpers build Fault records carrying each dialect's error codes and hand them to the
 * core. The core's log is exposed as entries, as lines or as statement texts only.
 */
#include "support/emulator/ServerEmulator.h"

#include "access/Connection.h"
#include "platform/Text.h"
#include "support/emulator/EmulatorCore.h"
#include "support/emulator/EmulatorSession.h"
#include "support/emulator/EmulatorStatement.h"

namespace tabvane::test {
namespace {

using emu::Dialect;
using emu::EmulatorCore;

// Opens sessions on an emulator while it lives.
class EmulatorProvider : public Provider {
public:
    EmulatorProvider(std::weak_ptr<EmulatorCore> core, Dialect dialect) : core_(std::move(core)), dialect_(dialect) {}

    std::string Name() const override { return emu::ProviderNameOf(dialect_); }

    std::unique_ptr<Session> Connect(const ConnectionSettings& settings) override {
        // Locks the weak pointer once and holds the shared_ptr for the whole call, so the core
        // stays alive while the session is built.
        const std::shared_ptr<EmulatorCore> core = core_.lock();
        if (!core) {
            throw Error("The " + emu::EmulatorNameOf(dialect_) + " registered for provider \"" + Name() +
                        "\" no longer exists: keep the emulator object alive while the test connects.");
        }
        const EmulatorCore::Call call(*core);
        LogEntry entry;
        entry.kind = LogEntry::Kind::Connect;
        entry.text = settings.userName + "@" + settings.database;
        // Every attempt is logged: on success with the new session's id, on failure with the error
        // text and session 0, before the exception is rethrown unchanged.
        try {
            Check(*core, settings);
            auto session = std::make_unique<emu::EmulatorSession>(core, settings, false);
            entry.session = session->Id();
            core->AddLog(entry);
            return session;
        } catch (const std::exception& error) {
            entry.error = error.what();
            core->AddLog(entry);
            throw;
        }
    }

private:
    // Checks run in order: a forced connect failure, then the database, then the login. An empty
    // option turns its check off, and an empty requested database passes whatever is configured;
    // names compare with SameText, the password with ==.
    void Check(EmulatorCore& core, const ConnectionSettings& settings) const {
        const EmulatorOptions& options = core.Options();
        if (const auto& failure = core.ConnectFailure()) {
            // An empty failure message stands for the dialect's ordinary connection-refused error
            // for the requested server; any other text is raised as given.
            if (failure->empty()) throw emu::errors::ConnectionRefused(dialect_, settings.server);
            throw Error(*failure);
        }
        if (!options.databaseName.empty() && !settings.database.empty() &&
            !SameText(options.databaseName, settings.database)) {
            throw emu::errors::UnknownDatabase(dialect_, settings.database);
        }
        if (!options.userName.empty() &&
            (!SameText(options.userName, settings.userName) || options.password != settings.password)) {
            throw emu::errors::LoginFailed(dialect_, settings.userName);
        }
    }

    std::weak_ptr<EmulatorCore> core_;
    Dialect dialect_;
};

}  // namespace

// The provider gets only a weak pointer to the core, so a registered provider does not keep a
// destroyed emulator's core alive.
ServerEmulator::ServerEmulator(Dialect dialect, EmulatorOptions options)
    : core_(std::make_shared<EmulatorCore>(dialect, std::move(options))),
      provider_(std::make_shared<EmulatorProvider>(core_, dialect)) {
    // The default schema exists from the start, as on a fresh server.
    core_->CreateSchema(dialect == Dialect::SqlServer ? "dbo" : core_->Options().defaultSchema);
}

ServerEmulator::~ServerEmulator() = default;

void ServerEmulator::Register() { RegisterProvider(provider_); }

std::string ServerEmulator::ProviderName() const { return provider_->Name(); }

const EmulatorOptions& ServerEmulator::Options() const { return core_->Options(); }

// Fills in the settings that Check compares: database, user name and password from the options.
// The server name "localhost" is never examined.
void ServerEmulator::Configure(Connection& connection) const {
    connection.SetProviderName(ProviderName());
    connection.SetServer("localhost");
    connection.SetDatabase(Options().databaseName);
    connection.SetUserName(Options().userName);
    connection.SetPassword(Options().password);
}

// Created on first use and then reused. It is built directly rather than through the provider, so
// Check, connect logging and injected connect failures never apply to it; its settings carry no
// password.
emu::EmulatorSession& ServerEmulator::Admin() {
    if (!admin_) {
        ConnectionSettings settings;
        settings.providerName = ProviderName();
        settings.database = Options().databaseName;
        settings.userName = Options().userName;
        admin_ = std::make_unique<emu::EmulatorSession>(core_, settings, true);
    }
    return *admin_;
}

// SQL Server names are bracketed with "]" doubled, so a]b becomes [a]]b]; other dialects use
// double quotes with '"' doubled.
std::string ServerEmulator::Quote(const std::string& name) const {
    if (core_->GetDialect() == Dialect::SqlServer) return "[" + ReplaceAll(name, "]", "]]") + "]";
    return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

// Runs one statement on the admin session. When Execute reports no result set, an empty table
// comes back; otherwise every row is read, NULL as nullopt and other values through Text.
MetadataTable ServerEmulator::RunAdmin(const std::string& sql, const std::vector<ParamValue>& params) {
    const std::unique_ptr<Statement> statement = Admin().NewStatement();
    statement->Prepare(sql);
    MetadataTable result;
    if (!statement->Execute(params)) return result;
    for (const ColumnInfo& column : statement->Columns()) result.columns.push_back(column.name);
    while (statement->Fetch()) {
        std::vector<std::optional<std::string>> row;
        for (std::size_t i = 0; i < result.columns.size(); ++i) {
            const int column = static_cast<int>(i);
            row.push_back(statement->IsNull(column) ? std::nullopt
                                                    : std::optional<std::string>(statement->Text(column)));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

// Order matters: schemas first, then each table with its key, indexes and rows, and views last,
// since a view's query may name the loaded tables.
void ServerEmulator::Load(const Fixture& fixture) {
    for (const std::string& schema : fixture.Schemas()) CreateSchema(schema);
    for (const auto& table : fixture.Tables()) {
        const std::string name = Quote(table->Schema()) + "." + Quote(table->Name());
        std::string definition = "create table " + name + " (" + table->ColumnDefinitions();
        if (!table->KeyColumns().empty()) {
            definition += ", ";
            if (!table->KeyName().empty()) definition += "constraint " + Quote(table->KeyName()) + " ";
            definition += "primary key (" + table->KeyColumns() + ")";
        }
        // With key "ID" and name "PK_T" this gives "create table [dbo].[T] (ID int, constraint
        // [PK_T] primary key (ID))" on SQL Server.
        Execute(definition + ")");
        for (const auto& index : table->Indexes()) {
            Execute(std::string("create ") + (index.unique ? "unique " : "") + "index " + Quote(index.name) + " on " +
                    name + " (" + index.columns + ")");
        }
        if (table->RowValues().empty()) continue;
        // The insert's column list comes from the catalog as created, not from the fixture text,
        // so it names every column in catalog order, identity columns included; each row must give
        // its values in that order.
        const emu::Catalog& catalog = Admin().CurrentCatalog();
        const emu::CatalogTable* loaded =
            catalog.FindTable(emu::NormalizeName(core_->GetDialect(), {table->Schema(), true}),
                              emu::NormalizeName(core_->GetDialect(), {table->Name(), true}));
        std::string columns;
        std::string marks;
        // Holds, for each column position, the identity key of an identity column and "" for any
        // other column.
        std::vector<std::string> identities(loaded->columns.size());
        for (std::size_t i = 0; i < loaded->columns.size(); ++i) {
            const emu::CatalogColumn& column = loaded->columns[i];
            columns += (i ? ", " : "") + Quote(column.name);
            marks += i ? ", ?" : "?";
            if (column.identity != emu::IdentityKind::None) {
                identities[i] = emu::IdentityKey(loaded->schema, loaded->name, column.name);
            }
        }
        const std::string insert = "insert into " + name + " (" + columns + ") values (" + marks + ")";
        // All rows of one table go in under a single admin transaction: one failing insert undoes
        // that table's rows and rethrows, while earlier tables stay committed.
        Admin().BeginTransaction();
        try {
            for (const auto& row : table->RowValues()) {
                std::vector<ParamValue> values;
                for (std::size_t i = 0; i < row.size(); ++i) {
                    values.push_back(row[i].value);
                    const ParamValue& value = row[i].value;
                    // Only an integer value given for an identity column is passed to PassIdentity
                    // before its insert; a NULL or text value there is sent unchanged. The size
                    // check covers rows longer than the column list.
                    const bool whole = value.kind == ParamValue::Kind::Int64 || value.kind == ParamValue::Kind::Int32;
                    if (i < identities.size() && !identities[i].empty() && whole) {
                        core_->PassIdentity(identities[i], value.integer);
                    }
                }
                RunAdmin(insert, values);
            }
        } catch (...) {
            Admin().Rollback();
            throw;
        }
        Admin().Commit();
    }
    for (const auto& view : fixture.Views()) {
        Execute("create view " + Quote(view.schema) + "." + Quote(view.name) + " as " + view.select);
    }
}

void ServerEmulator::CreateSchema(const std::string& name) { core_->CreateSchema(name); }

void ServerEmulator::Execute(const std::string& sql, const std::vector<ParamValue>& params) { RunAdmin(sql, params); }

MetadataTable ServerEmulator::Query(const std::string& sql, const std::vector<ParamValue>& params) {
    return RunAdmin(sql, params);
}

// Reads a table or view directly through the admin session's SQLite connection rather than through
// an emulated statement. Schema and table are passed to FindTable as given, without the
// normalising that Load applies, so callers name them as the catalog stores them.
MetadataTable ServerEmulator::Rows(const std::string& schema, const std::string& table) {
    const emu::Catalog& catalog = Admin().CurrentCatalog();
    const emu::CatalogTable* found = catalog.FindTable(schema, table);
    if (!found) throw Error("The " + core_->Name() + " has no table " + schema + "." + table + ".");
    MetadataTable result;
    std::vector<std::optional<emu::SqlType>> types;
    for (const emu::CatalogColumn& column : found->columns) {
        result.columns.push_back(column.name);
        types.push_back(column.type);
    }
    emu::SqliteStatement statement(Admin().Db(),
                                   "SELECT * FROM " + found->SqliteName() + (found->view ? "" : " ORDER BY rowid"));
    int code;
    while ((code = statement.Step()) == SQLITE_ROW) {
        std::vector<std::optional<std::string>> row;
        for (int i = 0; i < statement.ColumnCount(); ++i) {
            // Values are formatted by ResultText with the column's catalog type, as
            // Statement::Text would return them. types.at throws if SQLite yields more columns
            // than the catalog lists.
            const emu::SqlValue value = statement.Column(i);
            row.push_back(value.IsNull() ? std::nullopt
                                         : std::optional<std::string>(
                                               emu::ResultText(value, types.at(static_cast<std::size_t>(i)))));
        }
        result.rows.push_back(std::move(row));
    }
    // The loop stops at the first code other than a row; anything but SQLITE_DONE is raised with
    // SQLite's own message.
    if (code != SQLITE_DONE) throw Error(std::string("SQLite: ") + sqlite3_errmsg(Admin().Db()));
    return result;
}

// Counts by reading every row through Rows, so an unknown table raises the same error.
std::int64_t ServerEmulator::RowCount(const std::string& schema, const std::string& table) {
    return static_cast<std::int64_t>(Rows(schema, table).rows.size());
}

const std::vector<LogEntry>& ServerEmulator::Log() const { return core_->Log(); }

std::vector<std::string> ServerEmulator::LogLines() const {
    std::vector<std::string> lines;
    for (const LogEntry& entry : core_->Log()) lines.push_back(entry.Line());
    return lines;
}

// Keeps only Execute entries, failed ones included; each set of a parameter array appears as its
// own entry.
std::vector<std::string> ServerEmulator::Statements() const {
    std::vector<std::string> texts;
    for (const LogEntry& entry : core_->Log()) {
        if (entry.kind == LogEntry::Kind::Execute) texts.push_back(entry.text);
    }
    return texts;
}

void ServerEmulator::ClearLog() { core_->ClearLog(); }

void ServerEmulator::InjectFault(Fault fault) { core_->AddFault(std::move(fault)); }

// at = 0 makes every count statement fail, with the dialect's timeout or cancellation error.
void ServerEmulator::FailCountStatements() {
    Fault fault;
    fault.kinds = {StatementKind::Count};
    fault.at = 0;
    const bool mssql = core_->GetDialect() == Dialect::SqlServer;
    fault.sqlState = mssql ? "HYT00" : "57014";
    fault.nativeCode = mssql ? 0 : -952;
    fault.message =
        mssql ? "Query timeout expired" : "SQL0952N Processing was cancelled due to an interrupt.  SQLSTATE=57014";
    InjectFault(fault);
}

void ServerEmulator::FailConnect(const std::string& message) { core_->FailConnections(message); }

// Inserts, updates, merges and upserts are counted together, so n = 3 strikes the third such
// statement whatever its kind, and n = 0 strikes each of them.
void ServerEmulator::AddRowWriteFault(Fault::Effect effect, int n) {
    Fault fault;
    fault.effect = effect;
    fault.kinds = {StatementKind::Insert, StatementKind::Update, StatementKind::Merge, StatementKind::Upsert};
    fault.at = n;
    InjectFault(fault);
}

// Every commit counts, and the n-th one fails with a transaction-log-full error in the dialect's
// terms; that error text is what Effect::Fail raises.
void ServerEmulator::FailCommit(int n, Fault::Effect effect) {
    Fault fault;
    fault.effect = effect;
    fault.kinds = {StatementKind::Commit};
    fault.at = n;
    if (core_->GetDialect() == Dialect::SqlServer) {
        fault.sqlState = "42000";
        fault.nativeCode = 9002;
        fault.message = "The transaction log for database '" + core_->Options().databaseName +
                        "' is full due to 'LOG_BACKUP'.";
    } else {
        fault.sqlState = "57011";
        fault.nativeCode = -964;
        fault.message = "SQL0964C  The transaction log for the database is full.  SQLSTATE=57011";
    }
    InjectFault(fault);
}

void ServerEmulator::DuplicateKeyAtWrite(int n) { AddRowWriteFault(Fault::Effect::DuplicateKey, n); }

void ServerEmulator::LoseTransactionAtWrite(int n) { AddRowWriteFault(Fault::Effect::LostTransaction, n); }

void ServerEmulator::LoseConnectionAtWrite(int n) { AddRowWriteFault(Fault::Effect::LostConnection, n); }

// The returned gate is the same object the stored fault holds; the n-th write waits on it before
// it runs.
std::shared_ptr<WriteGate> ServerEmulator::PauseAtWrite(int n) {
    Fault fault;
    fault.effect = Fault::Effect::Pause;
    fault.kinds = {StatementKind::Insert, StatementKind::Update, StatementKind::Merge, StatementKind::Upsert};
    fault.at = n;
    fault.gate = std::make_shared<WriteGate>();
    InjectFault(fault);
    return fault.gate;
}

void ServerEmulator::DropConnections() { core_->DropConnections(); }

// Catalog statements and metadata calls both fail every time, with the dialect's permission-denied
// error.
void ServerEmulator::FailCatalogQueries() {
    Fault fault;
    fault.kinds = {StatementKind::Catalog, StatementKind::Metadata};
    fault.at = 0;
    const bool mssql = core_->GetDialect() == Dialect::SqlServer;
    fault.sqlState = mssql ? "42000" : "42501";
    fault.nativeCode = mssql ? 229 : -551;
    fault.message =
        mssql ? "The SELECT permission was denied on the object, database 'mssqlsystemresource', schema 'sys'."
              : "SQL0551N The statement failed because the authorization ID does not have the required "
                "authorization or privilege to perform the operation.  SQLSTATE=42501";
    InjectFault(fault);
}

void ServerEmulator::ClearFaults() { core_->ClearFaults(); }

// The database named here also appears in the server's list of databases.
EmulatorOptions SqlServerEmulator::DefaultOptions() {
    EmulatorOptions options;
    options.databaseName = "SourceDb";
    options.serverVersion = "15.00.2000";
    options.versionBanner =
        "Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64) \n\tSep 24 2019 13:48:23 \n\tCopyright (C) 2019 Microsoft "
        "Corporation\n\tDeveloper Edition (64-bit) on Linux (Debian GNU/Linux 12 (bookworm)) <X64>";
    options.databases = {"master", "tempdb", "model", "msdb", "SourceDb"};
    return options;
}

// Sets the schema that the constructor creates for the DB2 dialect.
EmulatorOptions Db2Emulator::DefaultOptions() {
    EmulatorOptions options;
    options.databaseName = "TARGETDB";
    options.serverVersion = "11.01.0404";
    options.versionNumber = "11010404";
    options.defaultSchema = "DB2INST1";
    return options;
}

}  // namespace tabvane::test
