/*
 * Tests that the option table behind the help text and manual page matches what the command line
 * reads, and that each offered value does what the help says. AllOptions flattens
 * CommandLineOptionGroups, and the tests compare it with a fixed set of names. They look for each
 * option in CommandLineUsage and ManualPage, check the password warnings and environment
 * variables, build SQL Server and DB2 logons from arguments, and render the page with groff.
 */
#include "access/Connection.h"
#include "app/CommandLineOptions.h"
#include "app/ManualPage.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "platform/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace tabvane {
namespace {

// Every option the command line reads: the run options of the processor
// and the logon values of both sides, with the names both sides fall back on.
const std::set<std::string> kOptionsTheCommandLineReads = {
    "session",        "workspace",      "source_sql",   "dest_sql",     "sql",          "logfile",      "report",
    "parallel",
    "mssql_username", "mssql_password", "mssql_server", "mssql_port",   "mssql_database", "mssql_auth",
    "db2_username",   "db2_password",   "db2_server",   "db2_protocol", "db2_hostname", "db2_port",
    "db2_unicode",    "username",       "password",     "server",       "port",         "database",
    "auth",           "protocol",       "hostname"};

// Joins the groups' options in group order, keeping repeats so the first test can detect them.
std::vector<CommandLineOption> AllOptions() {
    std::vector<CommandLineOption> options;
    for (const CommandLineOptionGroup& group : CommandLineOptionGroups()) {
        options.insert(options.end(), group.options.begin(), group.options.end());
    }
    return options;
}

TEST(CommandLineOptions, HelpAndManualPageListEveryOptionTheCommandLineReads) {
    std::set<std::string> listed;
    for (const CommandLineOption& option : AllOptions()) {
        // insert reports false in .second when the name is already in the set.
        EXPECT_TRUE(listed.insert(option.name).second) << option.name << " listed twice";
    }
    // Exact equality: an option the table lacks and one it adds both fail.
    EXPECT_EQ(listed, kOptionsTheCommandLineReads);
    const std::string help = CommandLineUsage();
    const std::string page = ManualPage("1.2.3");
    for (const CommandLineOption& option : AllOptions()) {
        // The help lists each option as a line "  name=value"; the page uses a ".BI name= value"
        // request.
        EXPECT_NE(help.find("\n  " + option.name + "=" + option.value), std::string::npos) << option.name;
        EXPECT_NE(page.find("\n.BI " + option.name + "= " + option.value + "\n"), std::string::npos) << option.name;
    }
    // The page header carries the version passed to ManualPage.
    EXPECT_NE(page.find(".TH TABVANE 1 \"\" \"tabvane 1.2.3\""), std::string::npos);
}

// Passwords given as arguments are visible to every user of the machine:
// the help and the manual page say so at each password option and list
// the variables the logons read instead.
TEST(CommandLineOptions, HelpAndManualPageWarnOfPasswordArgumentsAndListThePasswordVariables) {
    std::set<std::string> listed;
    for (const EnvironmentVariable& variable : CommandLineEnvironment()) listed.insert(variable.name);
    // The listed variables must be exactly the two password variables the logon options name.
    EXPECT_EQ(listed, (std::set<std::string>{TMsSqlDBLogonOption().PasswordVariable(),
                                             TDB2DBLogonOption().PasswordVariable()}));
    const std::string help = CommandLineUsage();
    const std::string page = ManualPage("1.2.3");
    for (const std::string& variable : listed) {
        EXPECT_NE(help.find("\nEnvironment:\n"), std::string::npos);
        EXPECT_NE(help.find("\n  " + variable + " "), std::string::npos) << variable;
        EXPECT_NE(page.find(".SH ENVIRONMENT\n"), std::string::npos);
        EXPECT_NE(page.find("\n.B " + variable + "\n"), std::string::npos) << variable;
    }
    for (const CommandLineOption& option : AllOptions()) {
        // Every option whose name contains "password" must warn, in its description, that other
        // users can see it.
        if (option.name.find("password") == std::string::npos) continue;
        EXPECT_NE(option.description.find("other users"), std::string::npos) << option.name;
    }
}

TEST(CommandLineOptions, HelpLinesFitTheTerminal) {
    const std::string help = CommandLineUsage();
    std::size_t start = 0;
    // Walks the help line by line; each line up to its newline must be at most 100 characters.
    // Text after the last newline is not checked.
    for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start)) {
        EXPECT_LE(end - start, 100u) << help.substr(start, end - start);
    }
}

// A SQL Server logon made from command-line arguments, as the processor
// makes it, applied to a connection.
std::unique_ptr<Connection> MsSqlConnectionFrom(const std::vector<std::string>& arguments) {
    // Loads the arguments and applies them to a fresh connection, the same two steps the processor
    // takes.
    TMsSqlDBLogonOption option;
    option.LoadFromParams(arguments);
    auto connection = std::make_unique<Connection>();
    option.ApplyToConnection(*connection);
    return connection;
}

// Returns the logon option itself, because the DB2 checks read its flags and entry name.
TDB2DBLogonOption Db2LogonFrom(const std::vector<std::string>& arguments) {
    TDB2DBLogonOption option;
    option.LoadFromParams(arguments);
    return option;
}

// Every value the help offers does what the help says. A value the help
// offers that no check below knows fails the test.
TEST(CommandLineOptions, EveryValueTheHelpOffersWorks) {
    using Check = std::function<void(const std::string& name, const std::string& value)>;
    // Server authentication shows up as "auServer" and passes the given user name and password
    // through.
    const Check serverAuthentication = [](const std::string& name, const std::string& value) {
        const auto connection = MsSqlConnectionFrom({name + "=" + value, "username=etl", "password=s3cret"});
        EXPECT_EQ(connection->Option("Authentication"), "auServer");
        EXPECT_EQ(connection->UserName(), "etl");
        EXPECT_EQ(connection->Password(), "s3cret");
    };
    const Check windowsAuthentication = [](const std::string& name, const std::string& value) {
        const auto connection = MsSqlConnectionFrom({name + "=" + value, "username=etl", "password=s3cret"});
        // Windows authentication clears the user name even though one was given.
        EXPECT_EQ(connection->Option("Authentication"), "auWindows");
        EXPECT_EQ(connection->UserName(), "");
    };
    const auto db2Unicode = [](bool on) {
        return Check([on](const std::string& name, const std::string& value) {
            EXPECT_EQ(Db2LogonFrom({name + "=" + value}).UseUnicodeFlag(), on);
        });
    };
    // With TCPIP the entry name is user@host:port:server; with Standard it is user@server.
    const auto db2Listing = [](const std::string& entry) {
        return Check([entry](const std::string& name, const std::string& value) {
            const TDB2DBLogonOption option =
                Db2LogonFrom({name + "=" + value, "db2_server=SALES", "db2_hostname=db2host", "db2_port=50000",
                              "db2_username=etl"});
            EXPECT_EQ(option.GetEntryName(Connection{}), entry);
        });
    };
    // Keyed by option name and value; the generic "auth" and "protocol" names share the checks of
    // their prefixed forms.
    const std::map<std::pair<std::string, std::string>, Check> checks = {
        {{"mssql_auth", "server"}, serverAuthentication}, {{"mssql_auth", "windows"}, windowsAuthentication},
        {{"auth", "server"}, serverAuthentication},       {{"auth", "windows"}, windowsAuthentication},
        {{"db2_unicode", "1"}, db2Unicode(true)},         {{"db2_unicode", "0"}, db2Unicode(false)},
        {{"db2_protocol", "TCPIP"}, db2Listing("etl@db2host:50000:SALES")},
        {{"db2_protocol", "Standard"}, db2Listing("etl@SALES")},
        {{"protocol", "TCPIP"}, db2Listing("etl@db2host:50000:SALES")},
        {{"protocol", "Standard"}, db2Listing("etl@SALES")},
    };
    std::size_t checked = 0;
    for (const CommandLineOption& option : AllOptions()) {
        for (const std::string& value : OfferedValues(option)) {
            const auto check = checks.find({option.name, value});
            if (check == checks.end()) {
                // A value the help offers without a matching check fails the test and is skipped.
                ADD_FAILURE() << "the help offers " << option.name << "=" << value << ", which no check knows";
                continue;
            }
            SCOPED_TRACE(option.name + "=" + value);
            check->second(option.name, value);
            ++checked;
        }
    }
    // Each run bumps checked, so if no pair is offered twice, equality means every known pair was
    // offered.
    EXPECT_EQ(checked, checks.size()) << "every known value is offered";
    // The help shows the values users type, never the internal "auServer".
    EXPECT_EQ(CommandLineUsage().find("auServer"), std::string::npos);
}

TEST(CommandLineOptions, ManualPageIsCleanRoff) {
    test::TempFolder folder;
    const std::string page = folder.File("tabvane.1");
    test::WriteAll(page, ManualPage("1.2.3"));
    // -ww turns on all warnings and -z suppresses output, so a clean page exits 0 with no text.
    const ProcessResult warnings = RunProcess({"groff", "-man", "-Tutf8", "-ww", "-z", page});
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.output, "");
    // Renders plain ASCII without bold, underline or overstrike sequences, so the searches below
    // match the text as written.
    const ProcessResult rendered = RunProcess({"groff", "-man", "-Tascii", "-P-cbou", page});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.output;
    // Spot-checks that an option, a value list, a section heading and the --help flag survive
    // rendering.
    for (const char* text : {"session=FILE", "mssql_auth=server|windows", "EXIT STATUS", "--help"}) {
        EXPECT_NE(rendered.output.find(text), std::string::npos) << text << "\n" << rendered.output;
    }
}

}  // namespace
}  // namespace tabvane
