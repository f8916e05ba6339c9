/*
 * Opens one ODBC connection and keeps it as a Session. The constructor allocates the environment
 * and connection handles, connects without prompting and then asks the driver what it is: the DBMS
 * kind, psqlODBC's batch size, whether one result may be open at a time, and which SQLGetData
 * extensions exist. Those answers go into a traits object that every statement from
 * NewOdbcStatement shares. BeginTransaction turns autocommit off until EndTransaction commits or
 * rolls back and turns it on again. The destructor rolls back a transaction still open.
 */
#include "access/odbc/OdbcSession.h"

#include "log/NameValueList.h"
#include "log/StringHelpers.h"

#include "access/odbc/OdbcCatalog.h"
#include "factory/AppSettings.h"
#include "platform/Text.h"

#include <langinfo.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace tabvane {
namespace {

constexpr int kDefaultLoginTimeoutSeconds = 15;
constexpr std::size_t kPsqlOdbcDefaultBatchSize = 100;

// psqlODBC's BatchSize attribute in the connection string (letter case
// ignored), else its default.
std::size_t PsqlOdbcBatchSize(const std::string& connectionString) {
    // Example: "Driver=PostgreSQL;batchsize = 500" gives 500. A value that is zero or not wholly
    // digits, such as "BatchSize=50x", is skipped and the search goes on, so with no valid
    // attribute the default of 100 is returned.
    for (const std::string& attribute : SplitText(connectionString, ";")) {
        const std::size_t equals = attribute.find('=');
        if (equals == std::string::npos || !SameText(Trim(attribute.substr(0, equals)), "BatchSize")) continue;
        const std::string value = Trim(attribute.substr(equals + 1));
        std::size_t size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (error == std::errc() && end == value.data() + value.size() && size > 0) return size;
    }
    return kPsqlOdbcDefaultBatchSize;
}

}  // namespace

OdbcSession::OdbcSession(const std::string& connectionString, const ConnectionSettings& settings)
    : traits_(std::make_shared<OdbcConnectionTraits>()) {
    traits_->password = settings.password;
    // A negative timeout is clamped to 0, and NewOdbcStatement sets no query timeout for 0.
    traits_->statementTimeoutSeconds = std::max(settings.statementTimeoutSeconds, 0);
    const auto useUnicode = settings.options.find("UseUnicode");
    // An absent option counts as off.
    traits_->useUnicode = useUnicode != settings.options.end() && ParseFlagText(useUnicode->second);

    // ODBC requires the environment to get the ODBC 3 version before a connection handle is
    // allocated from it.
    environment_ = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    CheckOdbc(SQLSetEnvAttr(environment_.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
              environment_, "SQLSetEnvAttr");
    connection_ = OdbcHandle(SQL_HANDLE_DBC, environment_.Get());
    // Without a login timeout some drivers (FreeTDS) wait for ever on a
    // server that accepts the connection and never answers.
    const int timeout = settings.loginTimeoutSeconds > 0 ? settings.loginTimeoutSeconds : kDefaultLoginTimeoutSeconds;
    // The login timeout only takes effect when it is set before SQLDriverConnect.
    CheckOdbc(SQLSetConnectAttrW(connection_.Get(), SQL_ATTR_LOGIN_TIMEOUT,
                                 reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(timeout)), 0),
              connection_, "SQLSetConnectAttr(SQL_ATTR_LOGIN_TIMEOUT)");
    std::vector<SQLWCHAR> text = ToSqlWide(connectionString);
    const SQLRETURN rc = SQLDriverConnectW(connection_.Get(), nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    // The buffer is wiped before CheckOdbc can throw, so this happens whether or not the
    // connection succeeded.
    std::fill(text.begin(), text.end(), SQLWCHAR{0});  // the password leaves memory
    CheckOdbc(rc, connection_, "SQLDriverConnect", traits_->password);
    connection_.SetConnected(true);
    // Autocommit is set on explicitly rather than relying on the driver's default;
    // BeginTransaction and EndTransaction toggle it from here.
    SetAutocommit(true);

    // Example: "Microsoft SQL Server" gives SqlServer and "DB2/LINUXX8664" gives Db2. Any other
    // name leaves the traits' default kind in place.
    const std::string dbms = InfoText(SQL_DBMS_NAME);
    if (ContainsText(dbms, "SQL Server")) traits_->dbms = OdbcConnectionTraits::Dbms::SqlServer;
    else if (StartsWith(UpperCase(dbms), "DB2")) traits_->dbms = OdbcConnectionTraits::Dbms::Db2;
    if (StartsWith(LowerCase(InfoText(SQL_DRIVER_NAME)), "psqlodbc")) {
        // Only psqlODBC sets this; every other driver leaves ArrayRowsUndoneWhole at 0.
        arrayRowsUndoneWhole_ = PsqlOdbcBatchSize(connectionString);
    }
    // SQL Server's nvarchar columns stay UTF-16: a FreeTDS configured with
    // another client character set would turn what it cannot hold into "?".
    traits_->wideTextAsNarrow = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 &&
                                traits_->dbms != OdbcConnectionTraits::Dbms::SqlServer;
    // "A statement is active if it has results pending": a driver that
    // takes one active statement refuses any other while a result is open.
    SQLUSMALLINT activities = 0;
    // When the call fails, oneResultAtATime_ stays false. A reported 0 means no stated limit,
    // which also gives false.
    if (SQL_SUCCEEDED(SQLGetInfoW(connection_.Get(), SQL_MAX_CONCURRENT_ACTIVITIES, &activities, sizeof activities,
                                  nullptr))) {
        oneResultAtATime_ = activities == 1;
    }
    SQLUINTEGER extensions = 0;
    // When the call fails, both SQLGetData flags keep their defaults in the traits.
    if (SQL_SUCCEEDED(SQLGetInfoW(connection_.Get(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr))) {
        traits_->getDataAnyColumn = (extensions & SQL_GD_ANY_COLUMN) != 0;
        traits_->getDataBlock = (extensions & SQL_GD_BLOCK) != 0;
    }
}

// OdbcHandle members are destroyed in reverse declaration order, so the connection is released
// before the environment it came from.
OdbcSession::~OdbcSession() {
    // Some drivers refuse to disconnect inside a transaction.
    if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, connection_.Get(), SQL_ROLLBACK);
}

// Reads at most 255 characters. length is in bytes (for example 40 bytes is 20 units), and it is
// capped at the buffer less its terminator when the value was longer.
std::string OdbcSession::InfoText(SQLUSMALLINT item) const {
    std::vector<SQLWCHAR> buffer(256);
    SQLSMALLINT length = 0;
    CheckOdbc(SQLGetInfoW(connection_.Get(), item, buffer.data(), static_cast<SQLSMALLINT>(buffer.size() * sizeof(SQLWCHAR)),
                          &length),
              connection_, "SQLGetInfo", traits_->password);
    const std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(length) / sizeof(SQLWCHAR), buffer.size() - 1);
    return FromSqlWide(buffer.data(), units);
}

std::string OdbcSession::ServerVersion() {
    if (traits_->dbms == OdbcConnectionTraits::Dbms::SqlServer) {
        std::unique_ptr<OdbcStatement> statement = NewOdbcStatement();
        statement->Prepare("select @@version");
        // When the query gives no row, the driver's name and version are used instead.
        if (statement->Execute({}) && statement->Fetch()) return statement->Text(0);
    }
    return InfoText(SQL_DBMS_NAME) + " " + InfoText(SQL_DBMS_VER);
}

// Each statement gets its own handle and shares the same traits object, so later changes to
// traits_ reach statements already made.
std::unique_ptr<OdbcStatement> OdbcSession::NewOdbcStatement() {
    OdbcHandle statement(SQL_HANDLE_STMT, connection_.Get());
    if (traits_->statementTimeoutSeconds > 0) {
        // Without it a statement on a server that stopped answering waits for ever.
        const auto seconds = static_cast<std::uintptr_t>(traits_->statementTimeoutSeconds);
        CheckOdbc(SQLSetStmtAttr(statement.Get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0),
                  statement, "SQLSetStmtAttr(SQL_ATTR_QUERY_TIMEOUT)", traits_->password);
    }
    return std::make_unique<OdbcStatement>(std::move(statement), traits_);
}

std::unique_ptr<Statement> OdbcSession::NewStatement() { return NewOdbcStatement(); }

void OdbcSession::SetAutocommit(bool on) {
    const auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    CheckOdbc(SQLSetConnectAttrW(connection_.Get(), SQL_ATTR_AUTOCOMMIT,
                                 reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(value)), 0),
              connection_, "SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT)", traits_->password);
}

// Autocommit goes off first: if that throws, inTransaction_ stays false and the destructor does
// not roll back.
void OdbcSession::BeginTransaction() {
    SetAutocommit(false);
    inTransaction_ = true;
}

void OdbcSession::EndTransaction(SQLSMALLINT completion, const char* action) {
    // A failed commit leaves the transaction open (autocommit stays off):
    // the caller rolls it back.
    CheckOdbc(SQLEndTran(SQL_HANDLE_DBC, connection_.Get(), completion), connection_, action, traits_->password);
    // A Commit or Rollback without BeginTransaction still calls SQLEndTran, but it leaves
    // autocommit and the flag as they are.
    if (inTransaction_) {
        SetAutocommit(true);
        inTransaction_ = false;
    }
}

void OdbcSession::Commit() { EndTransaction(SQL_COMMIT, "SQLEndTran(SQL_COMMIT)"); }

void OdbcSession::Rollback() { EndTransaction(SQL_ROLLBACK, "SQLEndTran(SQL_ROLLBACK)"); }

// Execute's result is not used. The statement, and any cursor it opened, is freed when it goes out
// of scope at the end of the call.
void OdbcSession::Run(const std::string& sql) {
    std::unique_ptr<OdbcStatement> statement = NewOdbcStatement();
    statement->Prepare(sql);
    statement->Execute({});
}

// The name is pasted into the SQL unquoted, so it must already be a valid identifier for the
// server.
void OdbcSession::SetSavepoint(const std::string& name) {
    switch (traits_->dbms) {
        case OdbcConnectionTraits::Dbms::Db2: Run("SAVEPOINT " + name + " ON ROLLBACK RETAIN CURSORS"); break;
        case OdbcConnectionTraits::Dbms::SqlServer: Run("SAVE TRANSACTION " + name); break;
        case OdbcConnectionTraits::Dbms::Other: Run("SAVEPOINT " + name); break;
    }
}

void OdbcSession::RollbackToSavepoint(const std::string& name) {
    if (traits_->dbms == OdbcConnectionTraits::Dbms::SqlServer) {
        Run("ROLLBACK TRANSACTION " + name);
    } else {
        Run("ROLLBACK TO SAVEPOINT " + name);
    }
}

MetadataTable OdbcSession::ReadMetadata(const std::string& kind, const OptionMap& filters) {
    std::unique_ptr<OdbcStatement> statement = NewOdbcStatement();
    // The driver's escape character for search patterns and whether it supports catalog names
    // ("Y") decide how OdbcCatalog writes its filters.
    OdbcCatalog catalog(*statement, InfoText(SQL_SEARCH_PATTERN_ESCAPE), InfoText(SQL_CATALOG_NAME) == "Y");
    return catalog.Read(kind, filters);
}

}  // namespace tabvane
