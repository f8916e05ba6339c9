// Command-line runs, in process on the emulated sides, that always say what
// got in: a signal stops a session, a workspace or a script as a Stop does;
// a full disk loses no rejected row without counting it; a log that cannot
// be written leaves the counts on standard error; the report is written
// whatever the ending; and the destination is counted after the load.
#include "access/Query.h"
#include "app/DBConvertCmdLineProcessor.h"
#include "e2e/EmulatorLogons.h"
#include "engine/MessagePump.h"
#include "platform/Files.h"
#include "platform/StopSignals.h"
#include "session/EmulatedSides.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/CsvReader.h"
#include "support/FixedClock.h"
#include "support/JsonReader.h"
#include "support/ScopedSetting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/mount.h>
#include <thread>

namespace tabvane {
namespace {

using test::ReadAll;
using test::WriteAll;
using testing::HasSubstr;

constexpr int kRows = 2500;

// dbo.Big: IDs 1..2500; the names of 7, 1500 and 2222 are too long for the
// destination. dbo.Long: every third name is too long.
test::Fixture Source() {
    test::Fixture fixture;
    fixture.AddTable("dbo", "Big").Columns("ID int not null, Name nvarchar(30)").Rows(kRows, [](int i) {
        const bool tooLong = i == 7 || i == 1500 || i == 2222;
        return std::vector<test::FixtureValue>{i, tooLong ? "name much too long" : "n" + std::to_string(i)};
    });
    fixture.AddTable("dbo", "Long").Columns("ID int not null, Name nvarchar(30)").Rows(kRows, [](int i) {
        return std::vector<test::FixtureValue>{i, i % 3 == 0 ? "name much too long, " + std::to_string(i) : "ok"};
    });
    return fixture;
}

test::Fixture Target() {
    test::Fixture fixture;
    for (const char* table : {"BIG", "BIG2"}) {
        fixture.AddTable("DB2INST1", table).Columns("ID INTEGER NOT NULL, NAME VARCHAR(8)").PrimaryKey("ID");
    }
    return fixture;
}

// A small filesystem of its own (a tmpfs) at a folder, for as long as the
// object lives; only root can make one.
class SmallFilesystem {
public:
    SmallFilesystem(const std::string& folder, const std::string& size) : folder_(folder) {
        ForceFolders(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
            problem_ = std::strerror(errno);
        }
    }
    ~SmallFilesystem() {
        if (problem_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // Why it could not be made; empty when it was.
    const std::string& Problem() const { return problem_; }

private:
    std::string folder_;
    std::string problem_;
};

class RunEndingTest : public testing::Test {
protected:
    RunEndingTest() : sides_(Source(), Target()) {}
    ~RunEndingTest() override {
        SetMessagePump(nullptr);
        ClearStopSignal();
    }

    // A Table To Table session dbo.<source> → DB2INST1.<dest>, with the
    // logon sections the emulators accept.
    std::string SaveSession(const std::string& name, const std::string& source = "Big",
                            const std::string& dest = "BIG", const std::string& loadType = "Append") {
        auto session = sides_.NewSession("TableToTable");
        auto& sourceOptions = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
        sourceOptions.SetSchemaName("dbo");
        sourceOptions.SetItemName(source);
        auto& destOptions = dynamic_cast<TTableDestOptions&>(session->DestSet().Dest());
        destOptions.SetSchemaName("DB2INST1");
        destOptions.SetDestTableName(dest);
        destOptions.SetLoadTypeName(loadType);
        destOptions.SetUpdateKeyName("ID");
        destOptions.AfterLoad();
        for (const char* field : {"ID", "NAME"}) destOptions.AddField({field, "", ""});
        const std::string file = sides_.home.File(name);
        session->SaveToFile(file);
        test::WriteEmulatorLogonSections(file, sides_.home.File("unused.log"), sides_.home.File("unused.sh"));
        return file;
    }

    // A run as the application makes it, on the test's console; the log
    // goes to log_ unless the arguments name another.
    ExitStatus Run(std::vector<std::string> arguments) {
        bool namesLog = false;
        for (const std::string& argument : arguments) namesLog |= argument.rfind("logfile=", 0) == 0;
        if (!namesLog) arguments.push_back("logfile=" + log_);
        sides_.sourceFactory.GetConnection().Close();
        sides_.destFactory.GetConnection().Close();
        TDBConvertCmdLineProcessor processor(arguments, &sides_.sourceFactory, &sides_.destFactory, &sides_.sessions,
                                             console_);
        return processor.Execute();
    }

    // A signal arrives while record `record` is converted.
    void SignalAtRecord(int record, int signal) {
        records_ = 0;
        SetMessagePump([this, record, signal] {
            if (++records_ == record) RequestStop(signal);
        });
    }

    int Rows(const std::string& table = "BIG") { return static_cast<int>(sides_.target.RowCount("DB2INST1", table)); }
    std::string BadFile(const std::string& table = "big") const {
        return sides_.home.Documents() + "/Tabvane/" + table + "_bad.csv";
    }
    test::JsonValue Report() const { return test::ReadJson(ReadAll(report_)); }

    ScopedClock clock_ = test::FixedClock();
    // One record at a time, unless a test says otherwise: faults are planted by statement.
    test::ScopedSetting<std::string> writeMode_{&AppSettings::writeMode, "one_by_one"};
    test::EmulatedSides sides_;
    std::string log_ = sides_.home.File("run.log");
    std::string report_ = sides_.home.File("run.json");
    std::ostringstream consoleText_;
    TConsole console_{consoleText_, false};
    int records_ = 0;
};

// The record in hand finishes, the unit of work is committed and the run
// says so; the log, standard error and the report give the same counts as
// the table and the bad file, in every write mode.
TEST_F(RunEndingTest, ASignalStopsTheSessionAfterTheRecordInHandAndSaysWhatGotIn) {
    const std::string session = SaveSession("big.uld");
    for (const char* mode : {"one_by_one", "values_array", "batch_operate"}) {
        SCOPED_TRACE(mode);
        const test::ScopedSetting<std::string> writeMode(&AppSettings::writeMode, mode);
        sides_.target.Execute("delete from DB2INST1.BIG");
        std::remove(BadFile().c_str());
        std::remove(log_.c_str());
        consoleText_.str("");
        ClearStopSignal();
        SignalAtRecord(1234, SIGTERM);
        EXPECT_EQ(Run({"session=" + session, "report=" + report_}), ExitStatus::Partly) << ReadAll(log_);

        EXPECT_EQ(Rows(), 1233) << "records 1..1234 but the rejected 7";
        const std::string log = ReadAll(log_);
        for (const std::string line :
             {"] Stopped by SIGTERM.\r\n", "] The item stopped after record 1234; what it wrote is committed.\r\n",
              "] Records: 1234 read, 1233 committed, 1 rejected, 0 lost.\r\n",
              "] Verified: \"DB2INST1\".\"BIG\" holds 1233 rows, as expected (0 before the load + 1233 committed).\r\n"}) {
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        }
        EXPECT_EQ(consoleText_.str(), "tabvane: stopped by SIGTERM.\n"
                                      "Item  Status        Read  Committed  Rejected    Lost  Time\n"
                                      "Big   Partly        1234       1233         1       0  00:00:00\n"
                                      "Log: " + log_ + "\n"
                                      "Bad file: " + BadFile() + "\n");
        const test::JsonValue report = Report();
        EXPECT_EQ(report["exit_status"].Integer(), 2);
        EXPECT_EQ(report["stopped_by"].String(), "SIGTERM");
        const test::JsonValue& item = report["items"][0];
        EXPECT_EQ(item["status"].String(), "Partly");
        EXPECT_EQ(item["write_mode"].String(), mode);
        EXPECT_EQ(item["read"].Integer(), 1234);
        EXPECT_EQ(item["committed"].Integer(), Rows());
        EXPECT_EQ(item["rejected"].Integer(), static_cast<std::int64_t>(test::ReadCsv(ReadAll(BadFile())).size()));
        EXPECT_EQ(item["lost"].Integer(), 0);
        EXPECT_TRUE(item["count_check"]["matches"].boolean);
    }
}

TEST_F(RunEndingTest, ASignalLeavesTheRestOfAWorkspaceUnstarted) {
    const std::string first = SaveSession("first.uld");
    const std::string second = SaveSession("second.uld", "Big", "BIG2");
    WriteAll(sides_.home.File("nightly.txt"), first + "\r\n" + second + "\r\n");
    SignalAtRecord(100, SIGHUP);
    EXPECT_EQ(Run({"workspace=" + sides_.home.File("nightly.txt"), "session=" + first, "report=" + report_}),
              ExitStatus::Partly);
    EXPECT_EQ(Rows("BIG"), 99);
    EXPECT_EQ(Rows("BIG2"), 0);
    EXPECT_THAT(ReadAll(log_), HasSubstr("] [info]\tStopped by SIGHUP: " + second +
                                         " and the sessions after it do not run.\r\n"));
    const test::JsonValue report = Report();
    ASSERT_EQ(report["items"].items.size(), 1u);
    EXPECT_EQ(report["items"][0]["session"].String(), first);
}

// The statement running when the signal comes finishes; the next one never
// starts.
TEST_F(RunEndingTest, ASignalStopsAScriptBetweenStatements) {
    WriteAll(sides_.home.File("three.sql"), "insert into DB2INST1.BIG values (1, 'a');\n"
                                            "insert into DB2INST1.BIG values (2, 'b');\n"
                                            "insert into DB2INST1.BIG values (3, 'c');\n");
    auto gate = std::make_shared<test::WriteGate>();
    test::Fault pause;
    pause.effect = test::Fault::Effect::Pause;
    pause.kinds = {test::StatementKind::Insert};
    pause.at = 2;
    pause.gate = gate;
    sides_.target.InjectFault(pause);
    ExitStatus outcome = ExitStatus::Failed;
    std::thread run([&] {
        outcome = Run({"dest_sql=" + sides_.home.File("three.sql"), "mssql_server=s", "mssql_database=SourceDb",
                       "mssql_username=u", "mssql_password=p", "db2_server=TARGETDB", "db2_port=50000",
                       "db2_username=u", "db2_password=p"});
    });
    ASSERT_TRUE(gate->WaitForArrival(std::chrono::seconds(30)));
    RequestStop(SIGINT);
    gate->Release();
    run.join();
    EXPECT_EQ(outcome, ExitStatus::Partly);
    EXPECT_EQ(Rows(), 2);
    EXPECT_THAT(ReadAll(log_), HasSubstr("] [info]\tStopped by SIGINT after 2 of the 3 statements; the others did "
                                         "not run.\r\n"));
    EXPECT_EQ(consoleText_.str(), "tabvane: stopped by SIGINT.\n");
}

// Every rejected row is in the bad file, whole, or counted as lost; the
// log that the full disk cut leaves the counts and the summary on standard
// error, and the report has them too.
TEST_F(RunEndingTest, AFullDiskLosesNoRejectedRowWithoutCountingIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "a small filesystem of its own (tmpfs) can only be made by root";
    const std::string folder = sides_.home.Documents() + "/Tabvane";
    const SmallFilesystem disk(folder, "16k");
    if (!disk.Problem().empty()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Problem();
    const std::string session = SaveSession("long.uld", "Long");
    const std::string log = folder + "/run.log";
    EXPECT_EQ(Run({"session=" + session, "logfile=" + log, "report=" + report_}), ExitStatus::Failed)
        << "rejected rows were lost";

    const std::string console = consoleText_.str();
    EXPECT_THAT(console, HasSubstr("tabvane: I/O error: cannot write log file \"" + log + "\": " +
                                   SystemErrorText(ENOSPC) + "\n"));
    EXPECT_THAT(console, HasSubstr(" lines of the log could not be written ("));
    const test::JsonValue item = Report()["items"][0];
    const std::int64_t rejected = item["rejected"].Integer();
    const std::int64_t lost = item["lost"].Integer();
    EXPECT_EQ(item["read"].Integer(), kRows);
    EXPECT_EQ(item["committed"].Integer(), Rows());
    EXPECT_EQ(Rows(), kRows - kRows / 3);
    EXPECT_EQ(rejected + lost, kRows / 3);
    EXPECT_GT(lost, 0) << "the disk filled up";
    const std::string bad = ReadAll(BadFile("long"));
    ASSERT_FALSE(bad.empty()) << "the disk took some rows";
    EXPECT_EQ(bad.substr(bad.size() - 2), "\r\n") << "the file ends in a whole line";
    EXPECT_EQ(static_cast<std::int64_t>(test::ReadCsv(bad).size()), rejected);
    EXPECT_THAT(console, HasSubstr("Long  Partly        2500" + std::string(11 - std::to_string(Rows()).size(), ' ') +
                                   std::to_string(Rows())))
        << console;
}

// The log's failure alone does not change how the run ends.
TEST_F(RunEndingTest, ALogThatCannotBeWrittenLeavesTheCountsOnStandardError) {
    const std::string session = SaveSession("big.uld");
    EXPECT_EQ(Run({"session=" + session, "logfile=/dev/full"}), ExitStatus::Partly);
    EXPECT_EQ(Rows(), kRows - 3);
    const std::string console = consoleText_.str();
    EXPECT_THAT(console, HasSubstr("tabvane: I/O error: cannot write log file \"/dev/full\": " +
                                   SystemErrorText(ENOSPC) + "\n"));
    EXPECT_THAT(console, HasSubstr("Big   Partly        2500       2497         3       0  00:00:00\n"));
    EXPECT_THAT(console, HasSubstr("Bad file: " + BadFile() + "\n"));
}

TEST_F(RunEndingTest, TheReportIsWrittenWhateverTheEnding) {
    const std::string session = SaveSession("big.uld");
    EXPECT_EQ(Run({"session=" + session, "report=" + report_}), ExitStatus::Partly);
    EXPECT_EQ(Report()["items"][0]["committed"].Integer(), kRows - 3);
    EXPECT_EQ(Report()["items"][0]["bad_file"].String(), BadFile());
    EXPECT_EQ(Report()["items"][0]["log_file"].String(), log_);

    // A unit of work lost after 1000 committed records: every record read is
    // in one count.
    sides_.target.Execute("delete from DB2INST1.BIG");
    sides_.target.LoseTransactionAtWrite(1500);
    EXPECT_EQ(Run({"session=" + session, "report=" + report_}), ExitStatus::Failed);
    sides_.target.ClearFaults();
    const test::JsonValue failed = Report()["items"][0];
    EXPECT_EQ(Report()["exit_status"].Integer(), 1);
    EXPECT_EQ(failed["status"].String(), "Failed");
    EXPECT_EQ(failed["read"].Integer(), 1500);
    EXPECT_EQ(failed["committed"].Integer(), 1000);
    EXPECT_EQ(failed["rejected"].Integer(), 1);
    EXPECT_EQ(failed["lost"].Integer(), 499);
    EXPECT_EQ(Rows(), 1000);

    // A logon that fails: a report without items.
    WriteAll(sides_.home.File("nologon.uld"), "[Load]\r\nConvertType=TableToTable\r\n");
    EXPECT_EQ(Run({"session=" + sides_.home.File("nologon.uld"), "report=" + report_}), ExitStatus::Failed);
    EXPECT_EQ(Report()["exit_status"].Integer(), 1);
    EXPECT_TRUE(Report()["items"].items.empty());

    // Without report=, the settings' folder gets a report of the run's own.
    const test::ScopedSetting<std::string> folder(&AppSettings::reportFolder, sides_.home.File("reports"));
    sides_.target.Execute("delete from DB2INST1.BIG");
    EXPECT_EQ(Run({"session=" + session}), ExitStatus::Partly);
    std::vector<std::string> reports;
    for (const auto& entry : std::filesystem::directory_iterator(sides_.home.File("reports"))) {
        reports.push_back(entry.path().string());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(test::ReadJson(ReadAll(reports[0]))["exit_status"].Integer(), 2);
}

// Appending to rows already there, rows that someone else wrote meanwhile,
// and the check turned off.
TEST_F(RunEndingTest, TheDestinationIsCountedAfterTheLoad) {
    const std::string session = SaveSession("big.uld");
    for (int id = 10001; id <= 10005; ++id) {
        sides_.target.Execute("insert into DB2INST1.BIG values (" + std::to_string(id) + ", 'old')");
    }
    EXPECT_EQ(Run({"session=" + session}), ExitStatus::Partly);
    EXPECT_THAT(ReadAll(log_), HasSubstr("] Verified: \"DB2INST1\".\"BIG\" holds 2502 rows, as expected (5 before the "
                                         "load + 2497 committed).\r\n"));

    // A row the load did not write, in its unit of work.
    sides_.target.Execute("delete from DB2INST1.BIG");
    records_ = 0;
    SetMessagePump([this] {
        if (++records_ != 100) return;
        Query other(&sides_.destFactory.GetConnection());
        other.SetSql("insert into DB2INST1.BIG (ID, NAME) values (99999, 'other')");
        other.Execute();
    });
    EXPECT_EQ(Run({"session=" + session, "report=" + report_}), ExitStatus::Failed);
    SetMessagePump(nullptr);
    EXPECT_THAT(ReadAll(log_), HasSubstr("] The count check failed: \"DB2INST1\".\"BIG\" holds 2498 rows, 2497 were "
                                         "expected (0 before the load + 2497 committed).\r\n"));
    const test::JsonValue check = Report()["items"][0]["count_check"];
    EXPECT_FALSE(check["matches"].boolean);
    EXPECT_EQ(check["expected"].Integer(), 2497);
    EXPECT_EQ(check["found"].Integer(), 2498);

    // Turned off, and for a load type that gives no expectation: no count.
    for (const auto& [verify, loadType] : {std::pair<bool, const char*>{false, "Append"}, {true, "Update"}}) {
        const test::ScopedSetting<bool> setting(&AppSettings::verifyCounts, verify);
        sides_.target.Execute("delete from DB2INST1.BIG");
        sides_.target.ClearLog();
        std::remove(log_.c_str());
        Run({"session=" + SaveSession("again.uld", "Big", "BIG", loadType)});
        for (const std::string& statement : sides_.target.Statements()) {
            EXPECT_THAT(statement, testing::Not(HasSubstr("count(*)"))) << loadType;
        }
        EXPECT_THAT(ReadAll(log_), testing::Not(HasSubstr("Verified: "))) << loadType;
    }
}

}  // namespace
}  // namespace tabvane
