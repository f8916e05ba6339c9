// Every value of both logon options through each form they are kept in:
// the exact registry entry and session-file section written, the values
// read back from them, the defaults of entries that lack values, and the
// command-line parameters with the logon string made of them.

#include "db/PasswordCipher.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tabvane {
namespace {

// Registry keys of the two option types when saved under the entry name "entry"; each case's
// expected lines use one of them.
const std::string kMsSqlEntry = "Software\\Orvindel\\SqlServerList\\entry";
const std::string kDB2Entry = "Software\\Orvindel\\DB2List\\entry";

// Every value an option holds, one "name=value" line each.
std::string CommonFields(const TDBLogonOption& option) {
    // The SSH settings join into one line: host, port, user, save flag, password, then the
    // encrypted flag. A mismatch in the tunnel therefore shows as one field of that line.
    const TSSHConnectionOption& ssh = option.SSHOption;
    return "Password=" + option.Password + "\nSavePassword=" + std::to_string(option.SavePassword) +
           "\nPasswordEncrypted=" + std::to_string(option.PasswordEncrypted) + "\nUseUnicode=" + option.UseUnicode +
           "\nUseSSH=" + std::to_string(option.UseSSH) + "\nSSH=" + ssh.Host + "|" + std::to_string(ssh.Port) +
           "|" + ssh.UserName + "|" + std::to_string(ssh.SavePassword) + "|" + ssh.Password + "|" +
           std::to_string(ssh.PasswordEncrypted) + "\n";
}

// Builds the text held in the cases' readBack. The type's own fields come first, then the common
// ones, with bools written as 0 or 1.
std::string FieldsOf(const TDBLogonOption& option) {
    if (const auto* mssql = dynamic_cast<const TMsSqlDBLogonOption*>(&option)) {
        return "Username=" + mssql->Username + "\nServer=" + mssql->Server + "\nPort=" + mssql->Port +
               "\nDatabase=" + mssql->Database + "\nAuthentication=" + mssql->Authentication + "\n" +
               CommonFields(option);
    }
    // Anything that is not a TMsSqlDBLogonOption is taken as a TDB2DBLogonOption; for any other
    // type the reference cast throws std::bad_cast.
    const auto& db2 = dynamic_cast<const TDB2DBLogonOption&>(option);
    return "Username=" + db2.Username + "\nServer=" + db2.Server + "\nProtocol=" + db2.Protocol +
           "\nHostname=" + db2.Hostname + "\nPort=" + db2.Port + "\n" + CommonFields(option);
}

// A fully filled SQL-authentication logon through a tunnel. Its SSH encrypted flag starts false,
// so the read-back shows what loading sets it to.
std::unique_ptr<TDBLogonOption> MsSqlServerLogon() {
    auto option = std::make_unique<TMsSqlDBLogonOption>();
    option->Username = "sa";
    option->Password = "s3cret";
    option->Server = "HOST\\INST";
    option->Port = "1433";
    option->Database = "Sales";
    option->Authentication = "SQL Server Authentication";
    option->SavePassword = true;
    option->UseUnicode = "True";
    option->UseSSH = true;
    option->SSHOption = {"gw", 2222, "tunnel", true, "sshpw", false};
    return option;
}

// Windows authentication with SavePassword set and tunnel values filled in but UseSSH left off.
// Saving it shows which of those values are dropped.
std::unique_ptr<TDBLogonOption> MsSqlWindowsLogon() {
    auto option = std::make_unique<TMsSqlDBLogonOption>();
    option->Username = "sa";
    option->Password = "s3cret";
    option->Server = "srv";
    option->Port = "";
    option->Database = "Sales";
    option->Authentication = "Windows Authentication";
    option->SavePassword = true;
    option->SSHOption = {"unused", 2200, "nobody", true, "unsaved", false};
    return option;
}

// A tunnel logon with both save flags off, so neither password should be kept in the registry.
std::unique_ptr<TDBLogonOption> DB2TunnelLogon() {
    auto option = std::make_unique<TDB2DBLogonOption>();
    option->Username = "db2inst1";
    option->Password = "pw";
    option->Server = "SAMPLE";
    option->Protocol = "TCPIP";
    option->Hostname = "db2host";
    option->Port = "50001";
    option->UseUnicode = "true";
    option->UseSSH = true;
    option->SSHOption = {"gw", 22, "tunnel", false, "sshpw", false};
    return option;
}

// Fresh objects with every field at its default, for the cases that test empty input.
std::unique_ptr<TDBLogonOption> MsSqlEmptyLogon() { return std::make_unique<TMsSqlDBLogonOption>(); }
std::unique_ptr<TDBLogonOption> DB2EmptyLogon() { return std::make_unique<TDB2DBLogonOption>(); }

// Each load goes into a fresh object of the same type, so nothing left on the saved object can
// reach the read-back.
std::unique_ptr<TDBLogonOption> EmptyLikeThis(const TDBLogonOption& option) {
    if (dynamic_cast<const TMsSqlDBLogonOption*>(&option)) return std::make_unique<TMsSqlDBLogonOption>();
    return std::make_unique<TDB2DBLogonOption>();
}

// One logon taken through a store and back: make builds it, and the two texts are compared after
// saving and after loading.
struct FormatCase {
    const char* name;
    std::function<std::unique_ptr<TDBLogonOption>()> make;
    std::string written;   // the text of the stored entry or section
    std::string readBack;  // FieldsOf the option loaded from it
};

// The registry store's lines of one key: kind, key, value name, value.
std::string RegistryLines(const std::string& key, const std::vector<std::vector<std::string>>& values) {
    std::string text = "# Tabvane per-user registry store, written by the program.\n";
    for (const auto& value : values) text += value[0] + "\t" + key + "\t" + value[1] + "\t" + value[2] + "\n";
    return text;
}

TEST(LogonOptionFormats, RegistryEntriesWrittenAndReadBack) {
    // These cases show the save rules. Password is always paired with PasswordEncrypted 1: it is
    // enciphered when kept and empty when not. The UseUnicode text becomes integer 1 or 0 and
    // reads back as True or False. SSH values are written only while UseSSH is on, and the loaded
    // SSH encrypted flag then reads 1 even though the saved one was false.
    const FormatCase cases[] = {
        {"SQL Server authentication through a tunnel", MsSqlServerLogon,
         RegistryLines(kMsSqlEntry, {{"S", "Authentication", "SQL Server Authentication"},
                                     {"S", "Database", "Sales"},
                                     {"S", "Password", EncryptPassword("s3cret")},
                                     {"I", "PasswordEncrypted", "1"},
                                     {"S", "Port", "1433"},
                                     {"I", "Save Password", "1"},
                                     {"S", "Server", "HOST\\INST"},
                                     {"S", "SSHHost", "gw"},
                                     {"S", "SSHPassword", EncryptPassword("sshpw")},
                                     {"I", "SSHPasswordEncrypted", "1"},
                                     {"I", "SSHPort", "2222"},
                                     {"I", "SSHSavePassword", "1"},
                                     {"S", "SSHUserName", "tunnel"},
                                     {"S", "Username", "sa"},
                                     {"I", "UseSSH", "1"},
                                     {"I", "UseUnicode", "1"}}),
         "Username=sa\nServer=HOST\\INST\nPort=1433\nDatabase=Sales\nAuthentication=SQL Server Authentication\n"
         "Password=s3cret\nSavePassword=1\nPasswordEncrypted=1\nUseUnicode=True\nUseSSH=1\n"
         "SSH=gw|2222|tunnel|1|sshpw|1\n"},
        {"Windows authentication keeps neither user nor password", MsSqlWindowsLogon,
         RegistryLines(kMsSqlEntry, {{"S", "Authentication", "Windows Authentication"},
                                     {"S", "Database", "Sales"},
                                     {"S", "Password", ""},
                                     {"I", "PasswordEncrypted", "1"},
                                     {"S", "Port", ""},
                                     {"I", "Save Password", "0"},
                                     {"S", "Server", "srv"},
                                     {"S", "Username", ""},
                                     {"I", "UseSSH", "0"},
                                     {"I", "UseUnicode", "0"}}),
         "Username=\nServer=srv\nPort=\nDatabase=Sales\nAuthentication=Windows Authentication\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=1\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
        {"DB2 through a tunnel, no password kept", DB2TunnelLogon,
         RegistryLines(kDB2Entry, {{"S", "Database", "SAMPLE"},
                                   {"S", "Hostname", "db2host"},
                                   {"S", "Password", ""},
                                   {"I", "PasswordEncrypted", "1"},
                                   {"S", "Port", "50001"},
                                   {"S", "Protocol", "TCPIP"},
                                   {"I", "Save Password", "0"},
                                   {"S", "SSHHost", "gw"},
                                   {"S", "SSHPassword", ""},
                                   {"I", "SSHPasswordEncrypted", "1"},
                                   {"I", "SSHPort", "22"},
                                   {"I", "SSHSavePassword", "0"},
                                   {"S", "SSHUserName", "tunnel"},
                                   {"S", "Username", "db2inst1"},
                                   {"I", "UseSSH", "1"},
                                   {"I", "UseUnicode", "1"}}),
         "Username=db2inst1\nServer=SAMPLE\nProtocol=TCPIP\nHostname=db2host\nPort=50001\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=1\nUseUnicode=True\nUseSSH=1\nSSH=gw|22|tunnel|0||1\n"},
        {"DB2 with nothing filled in", DB2EmptyLogon,
         RegistryLines(kDB2Entry, {{"S", "Database", ""},
                                   {"S", "Hostname", ""},
                                   {"S", "Password", ""},
                                   {"I", "PasswordEncrypted", "1"},
                                   {"S", "Port", ""},
                                   {"S", "Protocol", ""},
                                   {"I", "Save Password", "0"},
                                   {"S", "Username", ""},
                                   {"I", "UseSSH", "0"},
                                   {"I", "UseUnicode", "0"}}),
         "Username=\nServer=\nProtocol=\nHostname=\nPort=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=1\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary home, so the store file holds only that case's entry
        // and the whole file can be compared.
        test::TempHome home;
        const auto saved = c.make();
        // The entry name selects the subkey under the type's list key, giving kMsSqlEntry or
        // kDB2Entry.
        saved->SaveToRegistry("entry");
        EXPECT_EQ(test::ReadAll(RegistryStore::DefaultPath()), c.written);

        const auto loaded = EmptyLikeThis(*saved);
        loaded->LoadFromRegistry("entry");
        // In the Windows case the stored user name was blanked, so this read-back differs from
        // what was saved.
        EXPECT_EQ(FieldsOf(*loaded), c.readBack);
    }
}

// Entries written by hand: values missing, integers stored as texts, and the DB2 database kept
// under its older value name.
TEST(LogonOptionFormats, RegistryEntriesThatLackValuesOrHoldOlderOnes) {
    // Each case writes the listed values under key as strings, then loads them into a fresh object
    // of make's type.
    const struct {
        const char* name;
        std::function<std::unique_ptr<TDBLogonOption>()> make;
        std::string key;
        std::vector<std::pair<std::string, std::string>> texts;  // the entry's values, all texts
        std::string readBack;
    } cases[] = {
        {"an empty SQL Server entry", MsSqlEmptyLogon, kMsSqlEntry, {},
         "Username=\nServer=\nPort=\nDatabase=\nAuthentication=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=0\nUseSSH=0\nSSH=|22||0||0\n"},
        {"an empty DB2 entry", DB2EmptyLogon, kDB2Entry, {},
         "Username=\nServer=\nProtocol=\nHostname=\nPort=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=0\nUseSSH=0\nSSH=|22||0||0\n"},
        {"numbers kept as texts, a plain password, the database under its older name", DB2EmptyLogon, kDB2Entry,
         {{"Server", "OLDDB"}, {"UseUnicode", "2"}, {"UseSSH", "-1"}, {"SSHPort", "2022"},
          {"Password", "plain"}, {"Save Password", "1"}, {"SSHHost", "gw"}},
         "Username=\nServer=OLDDB\nProtocol=\nHostname=\nPort=\n"
         "Password=plain\nSavePassword=1\nPasswordEncrypted=0\nUseUnicode=True\nUseSSH=1\nSSH=gw|2022||0||0\n"},
        {"the database name wins over the older name", DB2EmptyLogon, kDB2Entry,
         {{"Server", "OLDDB"}, {"Database", "NEWDB"}, {"UseUnicode", "no"}},
         "Username=\nServer=NEWDB\nProtocol=\nHostname=\nPort=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=0\nUseSSH=0\nSSH=|22||0||0\n"},
        {"SQL Server values kept even for Windows authentication", MsSqlEmptyLogon, kMsSqlEntry,
         {{"Username", "sa"}, {"Server", "Database"}, {"Authentication", "Windows Authentication"},
          {"UseUnicode", "0"}},
         "Username=sa\nServer=Database\nPort=\nDatabase=\nAuthentication=Windows Authentication\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
    };
    // The read rules these cases show: A missing UseUnicode loads as the text 0, not False. A
    // number loads as True when nonzero (2 gives True, 0 gives False), while other text such as no
    // gives 0. UseSSH -1 counts as on, and SSHPort is parsed from its text. A Password without
    // PasswordEncrypted is taken as written. DB2 reads Server as the database only when Database
    // is absent, and the user name loads even under Windows authentication.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        // Every value goes in as a string, even where SaveToRegistry writes integers, so
        // LoadFromRegistry has to accept both forms.
        RegistryStore().Edit(c.key, [&](RegistryValues& values) {
            for (const auto& [name, text] : c.texts) values.WriteString(name, text);
        });
        const auto loaded = c.make();
        loaded->LoadFromRegistry("entry");
        EXPECT_EQ(FieldsOf(*loaded), c.readBack);
    }
}

// The session-file form: SaveToIni fills section [SourceDB], the document is saved, and
// LoadFromIni reads it back from disk.
TEST(LogonOptionFormats, SessionSectionsWrittenAndReadBack) {
    // Unlike the registry, the section always carries the password enciphered, even with
    // SavePassword 0, and keeps user and password under Windows authentication. The SSH password
    // is written even with SSHSavePassword 0. Keys follow a fixed order: the common ones, DBType,
    // the SSH ones only while UseSSH is on, then the type's own. Lines end in CRLF.
    const FormatCase cases[] = {
        {"SQL Server authentication through a tunnel", MsSqlServerLogon,
         "[SourceDB]\r\nSavePassword=1\r\nPasswordEncrypted=1\r\nPassword=" + EncryptPassword("s3cret") +
             "\r\nUseUnicode=1\r\nUseSSH=1\r\nDBType=SQL Server\r\nSSHHost=gw\r\nSSHPort=2222\r\n"
             "SSHUserName=tunnel\r\nSSHSavePassword=1\r\nSSHPasswordEncrypted=1\r\nSSHPassword=" +
             EncryptPassword("sshpw") +
             "\r\nServer=HOST\\INST\r\nPort=1433\r\nAuthentication=SQL Server Authentication\r\nUsername=sa\r\n"
             "Database=Sales\r\n",
         "Username=sa\nServer=HOST\\INST\nPort=1433\nDatabase=Sales\nAuthentication=SQL Server Authentication\n"
         "Password=s3cret\nSavePassword=1\nPasswordEncrypted=1\nUseUnicode=True\nUseSSH=1\n"
         "SSH=gw|2222|tunnel|1|sshpw|1\n"},
        {"Windows authentication keeps user and password in a session", MsSqlWindowsLogon,
         "[SourceDB]\r\nSavePassword=1\r\nPasswordEncrypted=1\r\nPassword=" + EncryptPassword("s3cret") +
             "\r\nUseUnicode=0\r\nUseSSH=0\r\nDBType=SQL Server\r\nServer=srv\r\nPort=\r\n"
             "Authentication=Windows Authentication\r\nUsername=sa\r\nDatabase=Sales\r\n",
         "Username=sa\nServer=srv\nPort=\nDatabase=Sales\nAuthentication=Windows Authentication\n"
         "Password=s3cret\nSavePassword=1\nPasswordEncrypted=1\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
        {"DB2 through a tunnel carries both passwords unasked", DB2TunnelLogon,
         "[SourceDB]\r\nSavePassword=0\r\nPasswordEncrypted=1\r\nPassword=" + EncryptPassword("pw") +
             "\r\nUseUnicode=1\r\nUseSSH=1\r\nDBType=DB2\r\nSSHHost=gw\r\nSSHPort=22\r\nSSHUserName=tunnel\r\n"
             "SSHSavePassword=0\r\nSSHPasswordEncrypted=1\r\nSSHPassword=" +
             EncryptPassword("sshpw") +
             "\r\nHostname=db2host\r\nPort=50001\r\nUsername=db2inst1\r\nDatabase=SAMPLE\r\nProtocol=TCPIP\r\n",
         "Username=db2inst1\nServer=SAMPLE\nProtocol=TCPIP\nHostname=db2host\nPort=50001\n"
         "Password=pw\nSavePassword=0\nPasswordEncrypted=1\nUseUnicode=True\nUseSSH=1\nSSH=gw|22|tunnel|0|sshpw|1\n"},
        {"DB2 with nothing filled in", DB2EmptyLogon,
         "[SourceDB]\r\nSavePassword=0\r\nPasswordEncrypted=1\r\nPassword=\r\nUseUnicode=0\r\nUseSSH=0\r\n"
         "DBType=DB2\r\nHostname=\r\nPort=\r\nUsername=\r\nDatabase=\r\nProtocol=\r\n",
         "Username=\nServer=\nProtocol=\nHostname=\nPort=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=1\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string file = folder.File("s.uld");
        const auto saved = c.make();
        IniDocument written(file);
        IniSection section = written.Section("SourceDB");
        saved->SaveToIni(section);
        written.Save();
        // The whole file is compared, so the section header, the key order and the line ends all
        // count.
        EXPECT_EQ(test::ReadAll(file), c.written);

        // A new IniDocument built from the file reads what was saved on disk, not the document
        // still held in memory.
        const auto loaded = EmptyLikeThis(*saved);
        IniDocument read(file);
        loaded->LoadFromIni(read.Section("SourceDB"));
        EXPECT_EQ(FieldsOf(*loaded), c.readBack);
    }
}

// Sections written by hand, with keys missing, names in other letter cases, or values that are not
// numbers.
TEST(LogonOptionFormats, SessionSectionsThatLackKeysOrHoldOddOnes) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<TDBLogonOption>()> make;
        std::string section;  // the lines of section [SourceDB]
        std::string readBack;
    } cases[] = {
        {"an empty SQL Server section", MsSqlEmptyLogon, "",
         "Username=\nServer=\nPort=1433\nDatabase=\nAuthentication=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
        {"an empty DB2 section", DB2EmptyLogon, "",
         "Username=\nServer=\nProtocol=\nHostname=\nPort=50000\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n"},
        {"no older database name in a session; flags that are not numbers", DB2EmptyLogon,
         "Server=OLDDB\r\nUseUnicode=yes\r\nUseSSH=2\r\nSSHPort=x\r\nSSHHost=gw\r\nPort=\r\nDBType=SQL Server\r\n"
         "Password=plain\r\n",
         "Username=\nServer=\nProtocol=\nHostname=\nPort=\n"
         "Password=plain\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=1\nSSH=gw|22||0||0\n"},
        {"names in any letter case, quoted values", MsSqlEmptyLogon,
         "server=\" srv \"\r\nAUTHENTICATION=server\r\nuseunicode=-1\r\nsshport=2022\r\n",
         "Username=\nServer= srv \nPort=1433\nDatabase=\nAuthentication=server\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=True\nUseSSH=0\nSSH=|2022||0||0\n"},
    };
    // The rules these cases show: With Port absent the type's default is used (1433 or 50000), but
    // an empty Port= stays empty. UseUnicode yes reads as False and -1 as True, while UseSSH 2
    // counts as on. An SSHPort that is not a number keeps 22. Here DB2 does not fall back to
    // Server for the database, and DBType is not checked against the option type. Key names ignore
    // case, and surrounding quotes are stripped with the inner spaces kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string file = folder.File("s.uld");
        // The header is added here so each case lists only its keys, with CRLF line ends as
        // IniDocument writes them.
        test::WriteAll(file, "[SourceDB]\r\n" + c.section);
        const auto loaded = c.make();
        IniDocument read(file);
        loaded->LoadFromIni(read.Section("SourceDB"));
        EXPECT_EQ(FieldsOf(*loaded), c.readBack);
    }
}

// LoadFromParams reads name=value parameters, and the logon string is built from the option that
// results.
TEST(LogonOptionFormats, CommandLineParametersAndTheLogonString) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<TDBLogonOption>()> make;
        std::vector<std::string> params;
        std::string readBack;
        std::string logonString;
    } cases[] = {
        {"SQL Server, prefixed names", MsSqlServerLogon,
         {"mssql_username=u", "mssql_password=p", "mssql_server=s\\i", "mssql_port=1500", "mssql_database=d",
          "mssql_auth=SQL Server Authentication", "username=other", "mssql_unicode=False"},
         // Values the parameters do not name stay as they were.
         "Username=u\nServer=s\\i\nPort=1500\nDatabase=d\nAuthentication=sql server authentication\n"
         "Password=p\nSavePassword=1\nPasswordEncrypted=0\nUseUnicode=True\nUseSSH=1\n"
         "SSH=gw|2222|tunnel|1|sshpw|0\n",
         " mssql_username=\"u\" mssql_password=\"p\" mssql_server=\"s\\i\" mssql_port=\"1500\""
         " mssql_database=\"d\" mssql_auth=\"sql server authentication\""},
        {"SQL Server, plain names and empty prefixed ones", MsSqlEmptyLogon,
         {"USERNAME=u", "password= p w ", "mssql_server=", "server=s", "port=1", "database=d", "auth=Server"},
         "Username=u\nServer=s\nPort=1\nDatabase=d\nAuthentication=server\n"
         "Password=p w\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=0\nSSH=|22||0||0\n",
         " mssql_username=\"u\" mssql_password=\"p w\" mssql_server=\"s\" mssql_port=\"1\" mssql_database=\"d\""
         " mssql_auth=\"server\""},
        {"SQL Server, nothing given", MsSqlServerLogon, {},
         "Username=\nServer=\nPort=\nDatabase=\nAuthentication=\n"
         "Password=\nSavePassword=1\nPasswordEncrypted=0\nUseUnicode=True\nUseSSH=1\n"
         "SSH=gw|2222|tunnel|1|sshpw|0\n",
         " mssql_username=\"\" mssql_password=\"\" mssql_server=\"\" mssql_port=\"\" mssql_database=\"\""
         " mssql_auth=\"\""},
        {"DB2, prefixed names", DB2EmptyLogon,
         {"db2_username=u", "db2_password=p\"q", "db2_server=SAMPLE", "db2_port=50001", "db2_protocol=TCPIP",
          "db2_hostname=h", "db2_unicode=TRUE", "db2_database=ignored"},
         "Username=u\nServer=SAMPLE\nProtocol=TCPIP\nHostname=h\nPort=50001\n"
         "Password=p\"q\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=true\nUseSSH=0\nSSH=|22||0||0\n",
         " db2_username=\"u\" db2_password=\"p\"q\" db2_server=\"SAMPLE\" db2_protocol=\"TCPIP\""
         " db2_hostname=\"h\" db2_port=\"50001\" db2_unicode=\"true\""},
        {"DB2, plain names; the Unicode switch has none", DB2TunnelLogon,
         {"username=u", "password=p", "server=S", "port=1", "protocol=tcpip", "hostname=h", "unicode=True"},
         "Username=u\nServer=S\nProtocol=tcpip\nHostname=h\nPort=1\n"
         "Password=p\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=1\n"
         "SSH=gw|22|tunnel|0|sshpw|0\n",
         " db2_username=\"u\" db2_password=\"p\" db2_server=\"S\" db2_protocol=\"tcpip\" db2_hostname=\"h\""
         " db2_port=\"1\" db2_unicode=\"False\""},
        {"DB2, nothing given", DB2TunnelLogon, {},
         "Username=\nServer=\nProtocol=Standard\nHostname=\nPort=\n"
         "Password=\nSavePassword=0\nPasswordEncrypted=0\nUseUnicode=False\nUseSSH=1\n"
         "SSH=gw|22|tunnel|0|sshpw|0\n",
         " db2_username=\"\" db2_password=\"\" db2_server=\"\" db2_protocol=\"Standard\" db2_hostname=\"\""
         " db2_port=\"\" db2_unicode=\"False\""},
    };
    // What the cases show: A prefixed name wins over the plain one, and an empty prefixed value
    // falls back to it. Names ignore case and values are trimmed. Each field a parameter can set
    // is cleared when none is given, and DB2 Protocol then becomes Standard. Authentication and
    // the db2_unicode value are lowercased. The SQL Server type ignores mssql_unicode. DB2's
    // Unicode switch is read only under its prefixed name and otherwise falls back to False.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto option = c.make();
        option->LoadFromParams(c.params);
        EXPECT_EQ(FieldsOf(*option), c.readBack);
        // The logon string starts with a space and quotes each value without escaping, so a quote
        // inside a password comes out as is. DB2 lists protocol and hostname before port.
        EXPECT_EQ(option->GetLogonString(), c.logonString);
    }
}

}  // namespace
}  // namespace tabvane
