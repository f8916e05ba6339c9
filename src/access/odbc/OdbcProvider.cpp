/*
 * Builds the ODBC connection string for the SQL Server and DB2 providers and opens sessions with
 * it. Template picks the template in order: the provider's own, then the kind's template from the
 * application settings, then a default derived from the drivers the driver manager lists. For DB2
 * that default also uses the CLI folder read from the registry store. ConnectionString fills the
 * settings into the template, and Connect hands the result and the settings to a new OdbcSession.
 */
#include "access/odbc/OdbcProvider.h"

#include "access/odbc/ConnectionString.h"
#include "access/odbc/OdbcHandle.h"
#include "access/odbc/OdbcSession.h"
#include "factory/AppSettings.h"
#include "platform/Error.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

#include <filesystem>

namespace tabvane {
namespace {

constexpr char kDb2ListKey[] = "Software\\Orvindel\\DB2List";
constexpr char kCliDriverFolderValue[] = "CLIDriverFolder";

// TrustServerCertificate: servers inside a company mostly have
// certificates of their own making, which Driver 18 refuses by default.
constexpr char kMicrosoftDriverTemplate[] =
    "Driver={%s};Server={server},{port};Database={database};UID={user};PWD={password};TrustServerCertificate=yes";
// TDS_Version: with "auto" FreeTDS retries older protocol versions, and
// one of those attempts waits for a silent server without the login
// timeout. 7.4 is negotiated down by older servers.
constexpr char kFreeTdsTemplate[] =
    "Driver={FreeTDS};Server={server};Port={port};Database={database};UID={user};PWD={password};ClientCharset=UTF-8;"
    "TDS_Version=7.4";
// %s becomes either a quoted library path or a braced driver name. The other braced words are
// value placeholders.
constexpr char kDb2Template[] =
    "Driver=%s;Database={database};Hostname={server};Port={port};Protocol=TCPIP;Uid={user};Pwd={password}";

// %s is a plain text placeholder here, not a printf format.
std::string FillDriver(const char* pattern, const std::string& driver) { return ReplaceAll(pattern, "%s", driver); }

// Driver names are matched without regard to case.
bool HasDriver(const std::vector<std::string>& drivers, const std::string& name) {
    for (const std::string& driver : drivers) {
        if (SameText(driver, name)) return true;
    }
    return false;
}

}  // namespace

OdbcProvider::OdbcProvider(std::string name, OdbcServerKind kind, std::string connectionTemplate)
    : name_(std::move(name)), kind_(kind), template_(std::move(connectionTemplate)) {}

std::string OdbcProvider::Template() const {
    // Generic providers have no default, so they need a template of their own. The default is
    // derived again on every call, which enumerates the installed drivers each time.
    if (!template_.empty()) return template_;
    const AppSettings& settings = CurrentAppSettings();
    if (kind_ == OdbcServerKind::SqlServer && !settings.sqlServerConnectionTemplate.empty()) {
        return settings.sqlServerConnectionTemplate;
    }
    if (kind_ == OdbcServerKind::Db2 && !settings.db2ConnectionTemplate.empty()) return settings.db2ConnectionTemplate;
    if (kind_ == OdbcServerKind::Generic) {
        throw Error("The database provider \"" + name_ + "\" has no connection template.");
    }
    return DefaultConnectionTemplate(kind_, InstalledOdbcDrivers(),
                                     kind_ == OdbcServerKind::Db2 ? ConfiguredCliDriverFolder() : std::string());
}

std::string OdbcProvider::ConnectionString(const ConnectionSettings& settings) const {
    const std::string connectionTemplate = Template();
    ConnectionStringValues values;
    values.server = settings.server;
    // A port of 0 or below leaves {port} empty.
    values.port = settings.port > 0 ? std::to_string(settings.port) : std::string();
    values.database = settings.database;
    values.user = settings.userName;
    values.password = settings.password;
    // The CLI folder is read only when the template asks for it.
    if (ContainsText(connectionTemplate, "{clidriver}")) values.clidriver = ConfiguredCliDriverFolder();
    const auto authentication = settings.options.find("Authentication");
    // Windows authentication (option Authentication = auWindows) applies only to SQL Server. The
    // user and password are dropped, and Trusted_Connection=yes is appended unless the built
    // string already sets that key.
    const bool trusted = kind_ == OdbcServerKind::SqlServer && authentication != settings.options.end() &&
                         SameText(authentication->second, "auWindows");
    if (trusted) {
        values.user.clear();
        values.password.clear();
    }
    std::string text = BuildConnectionString(connectionTemplate, values);
    if (trusted && !ContainsText(text, "Trusted_Connection=")) text += ";Trusted_Connection=yes";
    return text;
}

std::unique_ptr<Session> OdbcProvider::Connect(const ConnectionSettings& settings) {
    return std::make_unique<OdbcSession>(ConnectionString(settings), settings);
}

void RegisterOdbcProviders() {
    RegisterProvider(std::make_shared<OdbcProvider>("SQL Server", OdbcServerKind::SqlServer));
    RegisterProvider(std::make_shared<OdbcProvider>("DB2", OdbcServerKind::Db2));
}

std::vector<std::string> InstalledOdbcDrivers() {
    OdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // ODBC 3 behaviour is set on the environment before the driver list is requested.
    CheckOdbc(SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
              environment, "SQLSetEnvAttr");
    std::vector<std::string> drivers;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR name[512];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT attributesLength = 0;
        // 512 units hold at most 511 characters and a terminator. nameLength reports the full
        // length even when the name was cut, hence the clamp below. The first call starts at the
        // top of the list and later calls continue it until SQL_NO_DATA.
        const SQLRETURN rc = SQLDriversW(environment.Get(), direction, name, 512, &nameLength, nullptr, 0, &attributesLength);
        if (rc == SQL_NO_DATA) break;
        CheckOdbc(rc, environment, "SQLDrivers");
        drivers.push_back(FromSqlWide(name, std::min<std::size_t>(static_cast<std::size_t>(nameLength), 511)));
        direction = SQL_FETCH_NEXT;
    }
    return drivers;
}

std::string DefaultConnectionTemplate(OdbcServerKind kind, const std::vector<std::string>& drivers,
                                      const std::string& cliDriverFolder) {
    if (kind == OdbcServerKind::SqlServer) {
        // Driver 18 is preferred over 17, then FreeTDS, and the first one installed wins.
        for (const char* driver : {"ODBC Driver 18 for SQL Server", "ODBC Driver 17 for SQL Server"}) {
            if (HasDriver(drivers, driver)) return FillDriver(kMicrosoftDriverTemplate, driver);
        }
        if (HasDriver(drivers, "FreeTDS")) return kFreeTdsTemplate;
        throw Error(
            "No ODBC driver for SQL Server is installed. Install \"ODBC Driver 18 for SQL Server\" or FreeTDS "
            "(package tdsodbc), or name a driver in the connection template of config.ini, section [ODBC], key "
            "SQLServer.");
    }
    if (kind == OdbcServerKind::Db2) {
        // A configured CLI folder takes precedence over registered drivers. lib/libdb2o.so is
        // used, or lib/libdb2.so when only that exists; if neither exists, the libdb2o.so path is
        // still used.
        if (!cliDriverFolder.empty()) {
            const std::filesystem::path folder(cliDriverFolder);
            std::filesystem::path library = folder / "lib" / "libdb2o.so";
            if (!std::filesystem::exists(library) && std::filesystem::exists(folder / "lib" / "libdb2.so")) {
                library = folder / "lib" / "libdb2.so";
            }
            return FillDriver(kDb2Template, QuoteConnectionValue(library.string()));
        }
        for (const char* driver : {"IBM DB2 ODBC DRIVER", "Db2"}) {
            // A registered driver is named in braces, unlike the quoted library path.
            if (HasDriver(drivers, driver)) return FillDriver(kDb2Template, "{" + std::string(driver) + "}");
        }
        throw Error(
            "No ODBC driver for DB2 is installed. Set the folder of the IBM DB2 CLI driver in the logon "
            "configuration, register the driver as \"IBM DB2 ODBC DRIVER\" with unixODBC, or name a driver in the "
            "connection template of config.ini, section [ODBC], key DB2.");
    }
    // Any kind other than SQL Server and DB2 ends here.
    throw Error("Connections of this kind need a connection template.");
}

std::string ConfiguredCliDriverFolder() {
    // An absent value gives an empty folder, and surrounding blanks are trimmed.
    return Trim(RegistryStore().ReadString(kDb2ListKey, kCliDriverFolderValue).value_or(""));
}

}  // namespace tabvane
