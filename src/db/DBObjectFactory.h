#pragma once

#include "access/Connection.h"
#include "db/DBDictionary.h"
#include "db/DBHelper.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/UniSqlExecutor.h"

#include <memory>
#include <string>

namespace tabvane {

// The database objects of one side, made for one database type ("MsSql" or
// "DB2"): the logon (which owns the connection, the SSH tunnel and the
// logon option), then the dictionary and the SQL executor bound to the
// logon's connection. Freeing the factory frees the executor, then the
// dictionary, then the logon, which closes the connection and the tunnel.
//
// The class operations create the objects of a database type; the
// database-specific ones go by qualified role class name through the type
// registry, so the type's classes must be registered first
// (RegisterMsSqlDBClasses, RegisterDB2DBClasses). An unregistered class
// raises Error "Can not find class type: <name>".
class TDBObjectFactory {
public:
    explicit TDBObjectFactory(const std::string& dbType);
    virtual ~TDBObjectFactory();
    TDBObjectFactory(const TDBObjectFactory&) = delete;
    TDBObjectFactory& operator=(const TDBObjectFactory&) = delete;

    virtual std::string GetDBType() const { return dbType_; }
    // The metadata reader bound to the connection.
    virtual TDBDictionary& GetDictionary() { return *dictionary_; }
    virtual TDBLogon& GetLogon() { return *logon_; }
    virtual TUniSqlExecutor& GetSqlExecutor() { return *sqlExecutor_; }
    // The connection owned by the logon.
    Connection& GetConnection() { return logon_->GetConnection(); }

    // A closed connection with the provider name ProviderNameOf(dbType)
    // ("SQL Server" or "DB2") and the statement timeout of the settings
    // (AppSettings); the login prompt is always off.
    static std::unique_ptr<Connection> NewConnection(const std::string& dbType);
    static std::unique_ptr<TDBLogon> NewDBLogon(const std::string& dbType);
    // The dictionary of the connection's provider (role "DBDictionary"),
    // bound to the connection.
    static std::unique_ptr<TDBDictionary> NewDBDictionary(Connection& connection);
    // A TUniSqlExecutor bound to the connection.
    static std::unique_ptr<TUniSqlExecutor> NewSqlExecutor(Connection& connection);
    // The dialect helper of a database type or provider name (role
    // "DBHelper").
    static std::unique_ptr<TDBHelper> NewDBHelper(const std::string& dbTypeOrProviderName);
    // The logon option of a database type (role "DBLogonOption").
    static std::unique_ptr<TDBLogonOption> NewDBLogonOption(const std::string& dbType);

private:
    // Made in this order and freed in reverse: the executor, the
    // dictionary, then the logon that owns their connection.
    std::string dbType_;
    std::unique_ptr<TDBLogon> logon_;
    std::unique_ptr<TDBDictionary> dictionary_;
    std::unique_ptr<TUniSqlExecutor> sqlExecutor_;
};

}  // namespace tabvane
