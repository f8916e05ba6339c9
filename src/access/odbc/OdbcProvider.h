#pragma once

#include "access/Backend.h"

#include <string>
#include <vector>

namespace tabvane {

// Which server a provider is for: it decides the default connection
// template and the provider options it honours.
enum class OdbcServerKind {
    SqlServer,  // option "Authentication": "auWindows" makes a trusted connection
    Db2,
    Generic,    // a template must be given (tests: SQLite, PostgreSQL)
};

// A provider of the access layer that connects through the unixODBC driver
// manager. The connection string comes from a template (ConnectionString.h)
// with the placeholders {server} {port} {database} {user} {password}
// {clidriver}: the one given to the constructor, else the settings
// file's (config.ini [ODBC] SQLServer= or DB2=), else the default for the
// installed drivers (DefaultConnectionTemplate). The provider option
// "UseUnicode" (a Boolean text) binds and reads all text as UTF-16.
// Narrow text goes through the driver's character set: a template of
// FreeTDS should hold ClientCharset=UTF-8 and TDS_Version (as the default
// does), one of DB2 needs a UTF-8 locale (the process sets LC_CTYPE).
class OdbcProvider : public Provider {
public:
    OdbcProvider(std::string name, OdbcServerKind kind, std::string connectionTemplate = {});

    std::string Name() const override { return name_; }
    // Errors: no driver found, or the driver's diagnostics (never the
    // connection string or the password).
    std::unique_ptr<Session> Connect(const ConnectionSettings& settings) override;

    // The filled connection string; it holds the password.
    std::string ConnectionString(const ConnectionSettings& settings) const;

private:
    std::string Template() const;

    std::string name_;
    OdbcServerKind kind_;
    std::string template_;
};

// Registers the providers "SQL Server" and "DB2" (replacing any of those
// names), each with the template of the settings file or the default.
void RegisterOdbcProviders();

// The driver names of the driver manager's odbcinst.ini, in its order.
std::vector<std::string> InstalledOdbcDrivers();

// The default template of a server kind for the given drivers:
//   SQL Server: the first of "ODBC Driver 18 for SQL Server", "ODBC Driver
//   17 for SQL Server" and "FreeTDS";
//   DB2: the driver library in the CLI driver folder (lib/libdb2o.so, else
//   lib/libdb2.so) when a folder is given, else "IBM DB2 ODBC DRIVER" or
//   "Db2".
// Error that says what to install or configure when none is there.
std::string DefaultConnectionTemplate(OdbcServerKind kind, const std::vector<std::string>& drivers,
                                      const std::string& cliDriverFolder);

// The DB2 CLI driver folder the user configured: registry text value
// "CLIDriverFolder" under "Software\Orvindel\DB2List"; "" when not set.
std::string ConfiguredCliDriverFolder();

}  // namespace tabvane
