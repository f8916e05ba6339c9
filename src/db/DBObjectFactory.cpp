/*
 * Builds one side's database objects and picks their concrete classes through the type registry,
 * by database type or by provider name. The constructor makes the logon first and then hands its
 * connection to the dictionary and the SQL executor, so the logon must outlive both.
 */
#include "db/DBObjectFactory.h"

#include "factory/AppSettings.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

TDBObjectFactory::TDBObjectFactory(const std::string& dbType)
    : dbType_(dbType),
      logon_(NewDBLogon(dbType)),
      dictionary_(NewDBDictionary(logon_->GetConnection())),
      sqlExecutor_(NewSqlExecutor(logon_->GetConnection())) {}

TDBObjectFactory::~TDBObjectFactory() = default;

std::unique_ptr<Connection> TDBObjectFactory::NewConnection(const std::string& dbType) {
    auto connection = std::make_unique<Connection>();
    connection->SetProviderName(ProviderNameOf(dbType));
    connection->SetStatementTimeout(CurrentAppSettings().statementTimeoutSeconds);
    return connection;
}

std::unique_ptr<TDBLogon> TDBObjectFactory::NewDBLogon(const std::string& dbType) {
    return std::make_unique<TDBLogon>(dbType);
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::NewDBDictionary(Connection& connection) {
    // The dictionary class is chosen by the connection's provider name, not by the database type
    // given to the factory.
    auto dictionary = CreateAs<TDBDictionary>(QualifiedRoleClassName(connection.ProviderName(), "DBDictionary"));
    dictionary->SetConnection(&connection);
    return dictionary;
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::NewSqlExecutor(Connection& connection) {
    auto executor = std::make_unique<TUniSqlExecutor>();
    executor->SetConnection(&connection);
    return executor;
}

std::unique_ptr<TDBHelper> TDBObjectFactory::NewDBHelper(const std::string& dbTypeOrProviderName) {
    // EnsureConnected calls this with a provider name and gets a fresh helper on each call.
    return CreateAs<TDBHelper>(QualifiedRoleClassName(dbTypeOrProviderName, "DBHelper"));
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::NewDBLogonOption(const std::string& dbType) {
    return CreateAs<TDBLogonOption>(QualifiedRoleClassName(dbType, "DBLogonOption"));
}

}  // namespace tabvane
