/*
 * Tests four things: building ODBC connection strings from a template and values, picking the
 * default driver template of a server kind, filling a provider's template from connection
 * settings, and masking passwords in messages. The first and last tests run tables of cases and
 * report the failing input with each mismatch. The others chain expectations, one of them reading
 * a folder from the registry store.
 */
#include "access/odbc/ConnectionString.h"
#include "access/odbc/OdbcHandle.h"
#include "access/odbc/OdbcProvider.h"
#include "platform/Error.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using ::testing::HasSubstr;

// Base values; each case below copies them and changes only the fields it is about.
ConnectionStringValues Values() {
    ConnectionStringValues values;
    values.server = "db.example";
    values.port = "1433";
    values.database = "Sales";
    values.user = "sa";
    values.password = "pw";
    values.clidriver = "/opt/clidriver";
    return values;
}

TEST(ConnectionString, FillsPlaceholdersAndQuotesValuesThatNeedIt) {
    struct Case {
        const char* connectionTemplate;
        ConnectionStringValues values;
        const char* expected;
    };
    ConnectionStringValues special = Values();
    special.password = "a;b}c{d";
    ConnectionStringValues noPort = Values();
    noPort.port = "";
    ConnectionStringValues trusted = Values();
    trusted.user = "";
    trusted.password = "";
    ConnectionStringValues blanks = Values();
    blanks.password = " pw ";
    // A value with ";", "{" or "}", or with blanks at its ends, is wrapped in braces with "}"
    // doubled. An empty value drops its whole key=value pair, along with a ",{port}" that follows
    // another placeholder. Placeholder names match in any letter case. Empty segments and a final
    // ";" disappear. Unknown names and braces that are not placeholders stay as written.
    const Case cases[] = {
        {"Driver={ODBC Driver 18 for SQL Server};Server={server},{port};Database={database};UID={user};PWD={password}",
         Values(), "Driver={ODBC Driver 18 for SQL Server};Server=db.example,1433;Database=Sales;UID=sa;PWD=pw"},
        {"Driver={FreeTDS};Server={server};PWD={password}", special,
         "Driver={FreeTDS};Server=db.example;PWD={a;b}}c{d}"},
        {"Server={server},{port};Port={port}", noPort, "Server=db.example"},
        {"Server={server};UID={user};PWD={password};Trusted_Connection=yes", trusted,
         "Server=db.example;Trusted_Connection=yes"},
        {"PWD={password}", blanks, "PWD={ pw }"},
        {"Driver={clidriver}/lib/libdb2o.so;Hostname={SERVER}", Values(),
         "Driver=/opt/clidriver/lib/libdb2o.so;Hostname=db.example"},
        {"DSN=Sales Server;;UID={user};", Values(), "DSN=Sales Server;UID=sa"},
        {"Driver={SQLite3};Database={database};Note={unknown}", Values(),
         "Driver={SQLite3};Database=Sales;Note={unknown}"},
    };
    // Streaming the template names the failing case.
    for (const Case& c : cases) {
        EXPECT_EQ(BuildConnectionString(c.connectionTemplate, c.values), c.expected) << c.connectionTemplate;
    }
}

TEST(ConnectionString, ChoosesTheDefaultDriverOfEachServer) {
    using Drivers = std::vector<std::string>;
    // For SQL Server the higher-numbered driver wins over the lower one and over FreeTDS. FreeTDS
    // is the last resort, and a list with neither raises Error.
    EXPECT_THAT(DefaultConnectionTemplate(OdbcServerKind::SqlServer,
                                          Drivers{"FreeTDS", "ODBC Driver 17 for SQL Server", "ODBC Driver 18 for SQL Server"}, ""),
                HasSubstr("Driver={ODBC Driver 18 for SQL Server};"));
    EXPECT_THAT(DefaultConnectionTemplate(OdbcServerKind::SqlServer, Drivers{"FreeTDS", "ODBC Driver 17 for SQL Server"}, ""),
                HasSubstr("Driver={ODBC Driver 17 for SQL Server};"));
    EXPECT_THAT(DefaultConnectionTemplate(OdbcServerKind::SqlServer, Drivers{"SQLite3", "FreeTDS"}, ""),
                HasSubstr("Driver={FreeTDS};"));
    EXPECT_THROW(DefaultConnectionTemplate(OdbcServerKind::SqlServer, Drivers{"SQLite3"}, ""), Error);

    // For Db2, a client folder gives the library path inside it. Without one, a listed Db2 driver
    // name is used, and the error when there is none carries "[ODBC]".
    EXPECT_THAT(DefaultConnectionTemplate(OdbcServerKind::Db2, Drivers{"Db2"}, "/opt/ibm/clidriver"),
                HasSubstr("Driver=/opt/ibm/clidriver/lib/libdb2o.so;"));
    EXPECT_THAT(DefaultConnectionTemplate(OdbcServerKind::Db2, Drivers{"FreeTDS", "IBM DB2 ODBC DRIVER"}, ""),
                HasSubstr("Driver={IBM DB2 ODBC DRIVER};"));
    EXPECT_THAT(DefaultConnectionTemplate(OdbcServerKind::Db2, Drivers{"Db2"}, ""), HasSubstr("Driver={Db2};"));
    // try/catch rather than EXPECT_THROW, so that the message can be checked.
    try {
        DefaultConnectionTemplate(OdbcServerKind::Db2, Drivers{"FreeTDS"}, "");
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("[ODBC]"));
    }
}

TEST(ConnectionString, ProviderFillsItsTemplateWithTheSettings) {
    // TempHome is created before the registry store is written.
    test::TempHome home;
    ConnectionSettings settings;
    settings.server = "srv";
    // The numeric port appears as "50000" in the string, and the password with ";" gets braces.
    settings.port = 50000;
    settings.database = "SAMPLE";
    settings.userName = "db2inst1";
    settings.password = "x;y";
    const OdbcProvider db2("DB2", OdbcServerKind::Db2,
                           "Driver={clidriver}/lib/libdb2o.so;Database={database};Hostname={server};Port={port};"
                           "Uid={user};Pwd={password}");
    // The client folder comes from this registry value, not from the settings.
    RegistryStore().WriteString("Software\\Orvindel\\DB2List", "CLIDriverFolder", "/opt/clidriver");
    EXPECT_EQ(db2.ConnectionString(settings),
              "Driver=/opt/clidriver/lib/libdb2o.so;Database=SAMPLE;Hostname=srv;Port=50000;Uid=db2inst1;Pwd={x;y}");

    const OdbcProvider sqlServer("SQL Server", OdbcServerKind::SqlServer,
                                 "Driver={FreeTDS};Server={server};Port={port};UID={user};PWD={password}");
    // With "auServer" the user and password stay; with "auWindows" they are dropped and
    // Trusted_Connection=yes is kept.
    settings.options["Authentication"] = "auServer";
    EXPECT_EQ(sqlServer.ConnectionString(settings), "Driver={FreeTDS};Server=srv;Port=50000;UID=db2inst1;PWD={x;y}");
    settings.options["Authentication"] = "auWindows";
    EXPECT_EQ(sqlServer.ConnectionString(settings), "Driver={FreeTDS};Server=srv;Port=50000;Trusted_Connection=yes");
}

TEST(ConnectionString, MasksPasswordsInMessages) {
    struct Case {
        const char* message;
        const char* secret;
        const char* expected;
    };
    // A given secret is replaced by "****" wherever it appears. PWD= and Password= values are
    // masked even with no secret given, and a braced value is masked up to its closing brace, past
    // "}}" inside. A two-character secret stays visible, and a message without the secret is
    // unchanged.
    const Case cases[] = {
        {"login failed for secret1 user", "secret1", "login failed for **** user"},
        {"bad string DSN=x;PWD=abc;UID=u", "", "bad string DSN=x;PWD=****;UID=u"},
        {"bad string Password={a;b}}c} end", "", "bad string Password=**** end"},
        {"a short pw stays: ab", "ab", "a short pw stays: ab"},
        {"no password here", "secret1", "no password here"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskSecret(c.message, c.secret), c.expected) << c.message;
}

}  // namespace
}  // namespace tabvane
