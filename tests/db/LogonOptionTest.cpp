/*
 * Tests the two logon option types one behaviour at a time. It covers their logon strings and
 * parameter parsing, how they fill and read a Connection, entry names, validation order and
 * description text. It also covers how they are kept in the per-user registry store and in
 * session-file sections. Registry tests run under a temporary home and session tests in a
 * temporary folder, so each starts with empty stores.
 */
#include "access/Connection.h"
#include "db/PasswordCipher.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

const std::string kMsSqlList = "Software\\Orvindel\\SqlServerList";
const std::string kDB2List = "Software\\Orvindel\\DB2List";

// A SQL-authentication logon with no tunnel, leaving SavePassword and UseUnicode at their
// defaults.
TMsSqlDBLogonOption MsSqlOption() {
    TMsSqlDBLogonOption option;
    option.Username = "sa";
    option.Password = "s3cret";
    option.Server = "HOST\\INST";
    option.Port = "1433";
    option.Database = "Sales";
    option.Authentication = "SQL Server Authentication";
    return option;
}

// A TCPIP logon, which makes its entry name use hostname and port rather than just the database.
TDB2DBLogonOption DB2Option() {
    TDB2DBLogonOption option;
    option.Username = "db2inst1";
    option.Password = "pw";
    option.Server = "SAMPLE";
    option.Protocol = "TCPIP";
    option.Hostname = "db2host";
    option.Port = "50001";
    option.UseUnicode = "True";
    return option;
}

// Keeps only the permission bits; if stat fails, the zeroed info gives 0.
mode_t FileMode(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(LogonOption, LogonStringsListTheParametersInOrder) {
    EXPECT_EQ(MsSqlOption().GetLogonString(),
              " mssql_username=\"sa\" mssql_password=\"s3cret\" mssql_server=\"HOST\\INST\" mssql_port=\"1433\""
              " mssql_database=\"Sales\" mssql_auth=\"SQL Server Authentication\"");
    EXPECT_EQ(DB2Option().GetLogonString(),
              " db2_username=\"db2inst1\" db2_password=\"pw\" db2_server=\"SAMPLE\" db2_protocol=\"TCPIP\""
              " db2_hostname=\"db2host\" db2_port=\"50001\" db2_unicode=\"True\"");
}

// One list is fed to both types, and each reads only its own prefixed names plus the plain ones.
// MSSQL_SERVER matches despite its case, and its value loses the spaces. server=ignored loses to
// both prefixed server names, and a text with no = is skipped.
TEST(LogonOption, CommandLineParametersFallBackToThePlainNames) {
    const std::vector<std::string> params = {"MSSQL_SERVER= srv ", "mssql_auth=Server", "username=u",
                                             "password=p", "db2_server=SAMPLE", "server=ignored", "port=50000",
                                             "db2_hostname=h", "noequals", "db2_unicode=TRUE"};
    TMsSqlDBLogonOption mssql;
    mssql.LoadFromParams(params);
    EXPECT_EQ(mssql.Server, "srv");
    EXPECT_EQ(mssql.Authentication, "server");
    EXPECT_EQ(mssql.Username, "u");
    EXPECT_EQ(mssql.Password, "p");
    EXPECT_EQ(mssql.Port, "50000");
    EXPECT_EQ(mssql.Database, "");

    TDB2DBLogonOption db2;
    db2.LoadFromParams(params);
    EXPECT_EQ(db2.Server, "SAMPLE");
    EXPECT_EQ(db2.Username, "u");
    EXPECT_EQ(db2.Password, "p");
    EXPECT_EQ(db2.Hostname, "h");
    EXPECT_EQ(db2.Port, "50000");
    // No protocol parameter is given, so DB2 falls back to Standard.
    EXPECT_EQ(db2.Protocol, "Standard");
    EXPECT_EQ(db2.UseUnicode, "true");

    // A second load replaces values rather than merging them: without db2_unicode the switch goes
    // back to False.
    db2.LoadFromParams({"db2_protocol=TCPIP"});
    EXPECT_EQ(db2.Protocol, "TCPIP");
    EXPECT_EQ(db2.UseUnicode, "False");
}

// Only "sql server authentication" or "server", in any letter case, pick server logon. Anything
// else, even "servers" or empty, gives Windows logon with no user or password on the connection.
TEST(LogonOption, SqlServerAuthenticationDecidesWhoLogsOn) {
    const struct {
        std::string authentication;
        bool server;
    } cases[] = {{"SQL Server Authentication", true}, {"sql server authentication", true}, {"server", true},
                 {"SERVER", true}, {"Windows Authentication", false}, {"", false}, {"servers", false}};
    for (const auto& c : cases) {
        TMsSqlDBLogonOption option = MsSqlOption();
        option.Authentication = c.authentication;
        Connection connection;
        option.ApplyToConnection(connection);
        // The connection's Authentication option is the text auServer or auWindows.
        EXPECT_EQ(connection.Option("Authentication"), c.server ? "auServer" : "auWindows") << c.authentication;
        EXPECT_EQ(connection.UserName(), c.server ? "sa" : "") << c.authentication;
        EXPECT_EQ(connection.Password(), c.server ? "s3cret" : "") << c.authentication;
        EXPECT_EQ(connection.Server(), "HOST\\INST");
        EXPECT_EQ(connection.Database(), "Sales");
    }
}

// A SQL Server port that is not a number falls back to 1433 instead of failing. A DB2 port must be
// an integer, and an empty one fails too.
TEST(LogonOption, PortsOnTheConnection) {
    Connection connection;
    TMsSqlDBLogonOption mssql = MsSqlOption();
    mssql.Port = "x";
    mssql.ApplyToConnection(connection);
    EXPECT_EQ(connection.Port(), 1433);

    TDB2DBLogonOption db2 = DB2Option();
    // The same connection is reused. DB2 puts Hostname into the server and its own Server into the
    // database, overwriting the values set before.
    db2.ApplyToConnection(connection);
    EXPECT_EQ(connection.Port(), 50001);
    EXPECT_EQ(connection.Server(), "db2host");
    EXPECT_EQ(connection.Database(), "SAMPLE");
    EXPECT_EQ(connection.Option("UseUnicode"), "True");
    for (const std::string port : {"", "50a", "abc"}) {
        db2.Port = port;
        EXPECT_EQ(test::MessageOf([&] { db2.ApplyToConnection(connection); }),
                  "'" + port + "' is not a valid integer value");
    }
}

TEST(LogonOption, ValuesAreReadBackFromTheConnection) {
    Connection connection;
    connection.SetServer("srv");
    connection.SetDatabase("db");
    connection.SetUserName("u");
    connection.SetPassword("p");
    connection.SetOption("Authentication", "auServer");
    TMsSqlDBLogonOption mssql;
    mssql.LoadFromConnection(connection);
    // No port was set on the connection, yet Port loads as 1433, and auServer maps back to the
    // full authentication name.
    EXPECT_EQ(mssql.Port, "1433");
    EXPECT_EQ(mssql.Authentication, "SQL Server Authentication");
    EXPECT_EQ(mssql.Server + mssql.Database + mssql.Username + mssql.Password, "srvdbup");

    // DB2 reads its settings out of the server text as semicolon-separated name=value pairs,
    // taking Database as its Server.
    connection.SetServer("Database=SAMPLE;Protocol=TCPIP;Hostname=h;Port=50000");
    connection.SetOption("UseUnicode", "True");
    TDB2DBLogonOption db2;
    db2.LoadFromConnection(connection);
    EXPECT_EQ(db2.Server, "SAMPLE");
    EXPECT_EQ(db2.Protocol, "TCPIP");
    EXPECT_EQ(db2.Hostname, "h");
    EXPECT_EQ(db2.Port, "50000");
    EXPECT_EQ(db2.UseUnicode, "True");
}

// The SQL Server name is built from the connection, not the option: user@server:port:database.
// Windows authentication drops the user@ part, and clearing the database on the connection drops
// the last part.
TEST(LogonOption, EntryNames) {
    Connection connection;
    TMsSqlDBLogonOption mssql = MsSqlOption();
    mssql.ApplyToConnection(connection);
    EXPECT_EQ(mssql.GetEntryName(connection), "sa@HOST\\INST:1433:Sales");
    mssql.Authentication = "Windows Authentication";
    mssql.ApplyToConnection(connection);
    EXPECT_EQ(mssql.GetEntryName(connection), "HOST\\INST:1433:Sales");
    connection.SetDatabase("");
    EXPECT_EQ(mssql.GetEntryName(connection), "HOST\\INST:1433");

    // DB2 builds its name from its own fields and ignores the SQL Server values still on the
    // connection. With TCPIP the name is user@hostname:port:database; with Standard it is just
    // user@database.
    TDB2DBLogonOption db2 = DB2Option();
    EXPECT_EQ(db2.GetEntryName(connection), "db2inst1@db2host:50001:SAMPLE");
    db2.Protocol = "Standard";
    EXPECT_EQ(db2.GetEntryName(connection), "db2inst1@SAMPLE");
}

// Fills an option step by step: each step leaves it failing Validate with
// the message given, until the last fill makes it valid.
void ExpectValidationInOrder(TDBLogonOption& option,
                             const std::vector<std::pair<std::function<void()>, std::string>>& steps,
                             const std::function<void()>& complete) {
    // Each step fills one field, and the message then names the next missing one, which shows the
    // order Validate checks them in.
    for (const auto& [step, message] : steps) {
        step();
        EXPECT_FALSE(option.Validate());
        EXPECT_EQ(option.LastError, message);
    }
    complete();
    EXPECT_TRUE(option.Validate());
}

// SQL Server does not require Username or Password, while DB2 requires both before Server.
TEST(LogonOption, ValidationMessagesInOrder) {
    TMsSqlDBLogonOption mssql;
    ExpectValidationInOrder(mssql,
                            {{[] {}, "Please choose Server."},
                             {[&] { mssql.Server = "s"; }, "Please choose Database."},
                             {[&] { mssql.Database = "d"; }, "Please choose Authentication."}},
                            [&] { mssql.Authentication = "Windows Authentication"; });
    TDB2DBLogonOption db2;
    ExpectValidationInOrder(db2,
                            {{[] {}, "Please enter Username."},
                             {[&] { db2.Username = "u"; }, "Please enter Password."},
                             {[&] { db2.Password = "p"; }, "Please choose/enter Server."}},
                            [&] { db2.Server = "SAMPLE"; });
}

// UseSSH shows as -1 when on and 0 when off. UseUnicode shows as its text, which is False by
// default for SQL Server.
TEST(LogonOption, DescriptionNamesTypeTunnelAndUnicode) {
    TDB2DBLogonOption db2 = DB2Option();
    db2.UseSSH = true;
    EXPECT_EQ(db2.GetDescription(), "DBType: DB2, UseSSH: -1, UseUnicode: True");
    EXPECT_EQ(MsSqlOption().GetDescription(), "DBType: SQL Server, UseSSH: 0, UseUnicode: False");
}

TEST(LogonOptionRegistry, SavedLogonsAreListedUnderTheirEntryNames) {
    test::TempHome home;
    TMsSqlDBLogonOption saved = MsSqlOption();
    saved.SavePassword = true;
    saved.UseSSH = true;
    saved.SSHOption = {"gw", 2222, "tunnel", true, "sshpw", false};
    saved.SaveToRegistry("sa@HOST\\INST:1433:Sales");

    RegistryStore store;
    // The backslash in the entry name becomes // in the key name.
    const std::string key = kMsSqlList + "\\sa@HOST//INST:1433:Sales";
    EXPECT_EQ(store.ReadString(key, "Password").value(), EncryptPassword("s3cret"));
    EXPECT_EQ(store.ReadInteger(key, "PasswordEncrypted").value(), 1);
    EXPECT_EQ(store.ReadString(key, "SSHPassword").value(), EncryptPassword("sshpw"));
    // A key in the older _$slash$_ form is listed with a backslash, and the LastTime key is left
    // out of the names.
    store.CreateKey(kMsSqlList + "\\old_$slash$_named");
    store.CreateKey(kMsSqlList + "\\LastTime");

    TMsSqlDBLogonOption loaded;
    EXPECT_EQ(loaded.GetEntryNames(), (std::vector<std::string>{"old\\named", "sa@HOST\\INST:1433:Sales"}));
    loaded.LoadFromRegistry("sa@HOST\\INST:1433:Sales");
    EXPECT_EQ(loaded.Password, "s3cret");
    EXPECT_TRUE(loaded.SavePassword);
    EXPECT_TRUE(loaded.PasswordEncrypted);
    // Matching logon strings show that every logon field survived the round trip.
    EXPECT_EQ(loaded.GetLogonString(), saved.GetLogonString());
    EXPECT_EQ(loaded.UseUnicode, "False");
    EXPECT_TRUE(loaded.UseSSH);
    EXPECT_EQ(loaded.SSHOption.Host, "gw");
    EXPECT_EQ(loaded.SSHOption.Port, 2222);
    EXPECT_EQ(loaded.SSHOption.UserName, "tunnel");
    EXPECT_EQ(loaded.SSHOption.Password, "sshpw");
    // The store file is open to its owner only, since it holds enciphered passwords.
    EXPECT_EQ(FileMode(RegistryStore::DefaultPath()), 0600);
}

// Under Windows authentication, user and password are stored empty and Save Password as 0, even
// with SavePassword set. Without SavePassword the password is blank, and with UseSSH off no SSH
// values exist. The user name of such an entry still loads.
TEST(LogonOptionRegistry, PasswordsAreKeptOnlyWhenAsked) {
    test::TempHome home;
    TMsSqlDBLogonOption windows = MsSqlOption();
    windows.SavePassword = true;
    windows.Authentication = "Windows Authentication";
    windows.SaveToRegistry("w");
    TMsSqlDBLogonOption notSaved = MsSqlOption();
    notSaved.SaveToRegistry("n");

    RegistryStore store;
    EXPECT_EQ(store.ReadString(kMsSqlList + "\\w", "Username").value(), "");
    EXPECT_EQ(store.ReadString(kMsSqlList + "\\w", "Password").value(), "");
    EXPECT_EQ(store.ReadInteger(kMsSqlList + "\\w", "Save Password").value(), 0);
    EXPECT_EQ(store.ReadString(kMsSqlList + "\\n", "Password").value(), "");
    EXPECT_FALSE(store.ValueExists(kMsSqlList + "\\n", "SSHHost"));

    TMsSqlDBLogonOption loaded;
    loaded.LoadFromRegistry("n");
    EXPECT_EQ(loaded.Password, "");
    EXPECT_EQ(loaded.Username, "sa");
}

TEST(LogonOptionRegistry, DB2EntriesAndDefaults) {
    test::TempHome home;
    DB2Option().SaveToRegistry("db2inst1@db2host:50001:SAMPLE");
    RegistryStore store;
    const std::string key = kDB2List + "\\db2inst1@db2host:50001:SAMPLE";
    // DB2 keeps its Server under the value name Database, and UseUnicode True as integer 1.
    EXPECT_EQ(store.ReadString(key, "Database").value(), "SAMPLE");
    EXPECT_EQ(store.ReadInteger(key, "UseUnicode").value(), 1);

    // An older entry: the database under "Server", no Unicode value.
    store.WriteString(kDB2List + "\\old", "Server", "OLDDB");
    TDB2DBLogonOption old;
    old.LoadFromRegistry("old");
    EXPECT_EQ(old.Server, "OLDDB");
    // A missing UseUnicode value loads as the text 0, not False.
    EXPECT_EQ(old.UseUnicode, "0");
    EXPECT_FALSE(old.UseSSH);
    EXPECT_EQ(old.Password, "");
}

// The side name goes into the value name: an empty side gives LastServer and Dest gives
// LastDestServer, both on the DB2 list key. Nothing stored reads as an empty text.
TEST(LogonOptionRegistry, LastEntriesPerSide) {
    test::TempHome home;
    TDB2DBLogonOption option;
    EXPECT_EQ(option.GetLastEntry(""), "");
    option.SetLastEntry("a", "");
    option.SetLastEntry("b", "Dest");
    EXPECT_EQ(option.GetLastEntry(""), "a");
    EXPECT_EQ(option.GetLastEntry("Dest"), "b");
    EXPECT_EQ(RegistryStore().ReadString(kDB2List, "LastDestServer").value(), "b");
    EXPECT_EQ(RegistryStore().ReadString(kDB2List, "LastServer").value(), "a");
}

// A logon written into (read from) a section of a session file, as run
// scripts write it: the file then holds a password and is its owner's only.
void SaveLogon(TLogonOption& logon, const std::string& file, const std::string& section) {
    IniDocument document(file);
    // Set before Save, so the file that holds the password is written owner-only.
    document.SetOwnerOnly(true);
    IniSection part = document.Section(section);
    logon.SaveToIni(part);
    document.Save();
}

// A new IniDocument for each load reads the file as it was last saved.
void LoadLogon(TLogonOption& logon, const std::string& file, const std::string& section) {
    IniDocument document(file);
    logon.LoadFromIni(document.Section(section));
}

TEST(LogonOptionIni, SessionSectionsAlwaysCarryThePassword) {
    test::TempFolder folder;
    const std::string file = folder.File("s.uld");
    TMsSqlDBLogonOption saved = MsSqlOption();
    saved.SavePassword = false;
    SaveLogon(saved, file, "SourceDB");

    const IniDocument ini(file);
    // Keys appear in the order written, with no SSH keys since UseSSH is off.
    EXPECT_EQ(ini.KeyNames("SourceDB"),
              (std::vector<std::string>{"SavePassword", "PasswordEncrypted", "Password", "UseUnicode", "UseSSH",
                                        "DBType", "Server", "Port", "Authentication", "Username", "Database"}));
    // The password is written, enciphered, even though SavePassword is false.
    EXPECT_EQ(ini.ReadString("SourceDB", "Password"), EncryptPassword("s3cret"));
    EXPECT_EQ(ini.ReadString("SourceDB", "DBType"), "SQL Server");

    TMsSqlDBLogonOption loaded;
    LoadLogon(loaded, file, "SourceDB");
    EXPECT_EQ(loaded.Password, "s3cret");
    EXPECT_FALSE(loaded.SavePassword);
    EXPECT_EQ(loaded.GetLogonString(), saved.GetLogonString());
}

TEST(LogonOptionIni, TunnelAndDB2Values) {
    test::TempFolder folder;
    const std::string file = folder.File("s.uld");
    TDB2DBLogonOption saved = DB2Option();
    saved.UseSSH = true;
    saved.SSHOption = {"gw", 22, "tunnel", false, "sshpw", false};
    SaveLogon(saved, file, "TargetDB");
    const IniDocument ini(file);
    EXPECT_EQ(ini.ReadString("TargetDB", "SSHPassword"), EncryptPassword("sshpw"));
    EXPECT_EQ(ini.ReadString("TargetDB", "Database"), "SAMPLE");

    TDB2DBLogonOption loaded;
    LoadLogon(loaded, file, "TargetDB");
    EXPECT_EQ(loaded.GetLogonString(), saved.GetLogonString());
    EXPECT_TRUE(loaded.UseSSH);
    EXPECT_EQ(loaded.SSHOption.Password, "sshpw");
    EXPECT_EQ(loaded.SSHOption.UserName, "tunnel");

    // One file holds both sections, and each load reads only its own. Missing ports fall back to
    // 50000, 1433 and 22.
    test::WriteAll(folder.File("bare.uld"), "[TargetDB]\r\nDatabase=SAMPLE\r\n[SourceDB]\r\nServer=s\r\n");
    TDB2DBLogonOption bare;
    LoadLogon(bare, folder.File("bare.uld"), "TargetDB");
    EXPECT_EQ(bare.Port, "50000");
    EXPECT_EQ(bare.SSHOption.Port, 22);
    EXPECT_FALSE(bare.UseSSH);
    TMsSqlDBLogonOption bareMsSql;
    LoadLogon(bareMsSql, folder.File("bare.uld"), "SourceDB");
    EXPECT_EQ(bareMsSql.Port, "1433");
}

TEST(LogonOptionIni, DamagedPasswordFailsTheLoad) {
    test::TempFolder folder;
    // With PasswordEncrypted 1 the password must decipher, so a text that is not hex makes the
    // whole load throw.
    test::WriteAll(folder.File("s.uld"), "[SourceDB]\r\nPasswordEncrypted=1\r\nPassword=not-hex!\r\n");
    TMsSqlDBLogonOption option;
    EXPECT_EQ(test::MessageOf([&] { LoadLogon(option, folder.File("s.uld"), "SourceDB"); }),
              "Error: not a Hex String");
    // Not enciphered: taken as written.
    test::WriteAll(folder.File("p.uld"), "[SourceDB]\r\nPassword=plain\r\n");
    LoadLogon(option, folder.File("p.uld"), "SourceDB");
    EXPECT_EQ(option.Password, "plain");
}

}  // namespace
}  // namespace tabvane
