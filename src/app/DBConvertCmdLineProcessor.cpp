#include "app/DBConvertCmdLineProcessor.h"

#include "db/DBObjectFactory.h"
#include "engine/Outputer.h"
#include "log/FileHelpers.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "session/SessionExecutor.h"
#include "session/SessionObjectFactory.h"
#include "session/TaskSession.h"

namespace tabvane {
namespace {

// The lines of a text file exactly as written (no trimming), without the
// line ends.
std::vector<std::string> FileLines(const std::string& path) {
    const std::string text = ReadTextFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor(std::vector<std::string> arguments,
                                                       TDBObjectFactory* sourceFactory, TDBObjectFactory* destFactory,
                                                       TSessionObjectFactory* sessionObjectFactory)
    : TCmdLineProcessor(std::move(arguments)),
      sourceFactory_(sourceFactory),
      destFactory_(destFactory),
      sessionObjectFactory_(sessionObjectFactory) {}

ExitStatus TDBConvertCmdLineProcessor::DoProcess() {
    sessionFile_ = ParamValue("session");
    if (!Logon()) return ExitStatus::Failed;
    workspaceFile_ = ParamValue("workspace");
    if (!workspaceFile_.empty()) return RunWorkspace();
    if (!sessionFile_.empty()) return RunSession();
    const std::pair<const char*, const char*> sqlOptions[] = {
        {"source_sql", "source"}, {"dest_sql", "dest"}, {"sql", "check"}};
    for (const auto& [option, target] : sqlOptions) {
        sqlFile_ = ParamValue(option);
        if (!sqlFile_.empty()) {
            sqlTarget_ = target;
            return RunSqlFile();
        }
    }
    return ExitStatus::Success;
}

bool TDBConvertCmdLineProcessor::SessionHasSection(const std::string& section) const {
    return !sessionFile_.empty() && FileExists(sessionFile_) && IniFile(sessionFile_).SectionExists(section);
}

bool TDBConvertCmdLineProcessor::LogonSide(TDBObjectFactory& factory, bool hasLogonParams, const std::string& section,
                                           const std::string& missingMessage) {
    if (hasLogonParams) return factory.GetLogon().LogonViaCmd(Params());
    if (SessionHasSection(section)) return factory.GetLogon().LogonViaIni(sessionFile_, section);
    // Both sides on one connection may log on from the target's section.
    if (sourceFactory_ == destFactory_ && SessionHasSection("TargetDB")) {
        return factory.GetLogon().LogonViaIni(sessionFile_, "TargetDB");
    }
    Log().Error(missingMessage);
    return false;
}

bool TDBConvertCmdLineProcessor::Logon() {
    if (!sourceFactory_ && !destFactory_) return true;
    bool hasLogonParams = false;
    for (const std::string& argument : Params()) {
        const std::string name = LowerCase(argument.substr(0, argument.find('=')));
        if (argument.find('=') != std::string::npos &&
            (name.find("database") != std::string::npos || name.find("server") != std::string::npos)) {
            hasLogonParams = true;
        }
    }
    try {
        if (sourceFactory_ &&
            !LogonSide(*sourceFactory_, hasLogonParams, "SourceDB",
                       "Can not logon Source DB, no cmd params, no ini values.")) {
            return false;
        }
        if (destFactory_ && destFactory_ != sourceFactory_) {
            return LogonSide(*destFactory_, hasLogonParams, "TargetDB",
                             "Can not logon Target DB, no cmd params, no ini values.");
        }
        return true;
    } catch (const std::exception& error) {
        Log().Error(error.what());
        return false;
    }
}

ExitStatus TDBConvertCmdLineProcessor::RunWorkspace() {
    if (!FileExists(workspaceFile_)) {
        Log().Error("workspace file: " + workspaceFile_ + " not exists.");
        return ExitStatus::Failed;
    }
    Log().Info(workspaceFile_);
    ExitStatus outcome = ExitStatus::Success;
    // The logons made above serve every session; the sessions' own logon
    // sections are not read again.
    for (const std::string& line : FileLines(workspaceFile_)) {
        sessionFile_ = line;
        outcome = Worse(outcome, RunSession());
    }
    return outcome;
}

ExitStatus TDBConvertCmdLineProcessor::RunSession() {
    if (!FileExists(sessionFile_)) {
        Log().Error("session file: " + sessionFile_ + " not exists.");
        return ExitStatus::Failed;
    }
    Log().Info(sessionFile_);
    if (!sessionObjectFactory_ || !sessionObjectFactory_->IsSessionFile(sessionFile_)) {
        Log().Error("invalid session file: " + sessionFile_);
        return ExitStatus::Failed;
    }
    return TConvertSessionCmdHandler(*sessionObjectFactory_).Run(sessionFile_, LogFileName());
}

ExitStatus TDBConvertCmdLineProcessor::RunSqlFile() {
    TDBObjectFactory* factory = nullptr;
    if (sqlTarget_ == "source") {
        factory = sourceFactory_;
    } else if (sqlTarget_ == "dest") {
        factory = destFactory_;
    } else {
        factory = sourceFactory_ ? sourceFactory_ : destFactory_;
    }
    if (!factory) {
        Log().Error("can not execute sql file, check your parameter sql/source_sql/dest_sql.");
        return ExitStatus::Failed;
    }
    Log().Info("start execute sql.");
    ExitStatus outcome = ExitStatus::Success;
    try {
        std::unique_ptr<TUniSqlExecutor> executor = TDBObjectFactory::NewSqlExecutor(factory->GetConnection());
        const std::string sql = ReadTextFile(sqlFile_);
        Log().Info(sql);
        executor->Execute(sql);
    } catch (const std::exception& error) {
        Log().Error(std::string("exception: ") + error.what());
        outcome = ExitStatus::Failed;
    }
    Log().Info("end execute sql.");
    return outcome;
}

ExitStatus TConvertSessionCmdHandler::Run(const std::string& sessionFile, const std::string& logFileName) {
    std::unique_ptr<TTaskSession> session = factory_.LoadSession(sessionFile);
    std::unique_ptr<TOutputer> outputer = factory_.NewOutputer(sessionFile, logFileName);
    std::unique_ptr<TSessionExecutor> executor = factory_.NewSessionExecutor(sessionFile);
    executor->SetSession(*session);
    executor->SetOutputer(*outputer);
    const bool ranToTheEnd = executor->Execute();
    return ranToTheEnd ? executor->Outcome() : ExitStatus::Failed;
}

std::string CommandLineUsage() {
    return "Usage: tabvane [name=value ...]   (no argument opens the window)\n"
           "  session=FILE          run the session file (.uld .ulq .uls .ula)\n"
           "  workspace=FILE        run every session file listed in FILE, one per line\n"
           "  source_sql=FILE       run the SQL script FILE on the source database\n"
           "  dest_sql=FILE         run the SQL script FILE on the destination database\n"
           "  sql=FILE              run the SQL script FILE on the source, or the destination without one\n"
           "  logfile=FILE          write the run's log to FILE (appended)\n"
           "  mssql_server=HOST     SQL Server host (mssql_port, mssql_database, mssql_username,\n"
           "                        mssql_password, mssql_auth=auServer|auWindows alike)\n"
           "  mssql_port=PORT       SQL Server port\n"
           "  mssql_database=NAME   SQL Server database\n"
           "  mssql_username=USER   SQL Server user\n"
           "  mssql_password=TEXT   SQL Server password\n"
           "  mssql_auth=KIND       auServer (user and password) or auWindows (trusted)\n"
           "  db2_server=NAME       DB2 database alias or server\n"
           "  db2_hostname=HOST     DB2 host\n"
           "  db2_port=PORT         DB2 port\n"
           "  db2_protocol=NAME     DB2 protocol (TCPIP)\n"
           "  db2_username=USER     DB2 user\n"
           "  db2_password=TEXT     DB2 password\n"
           "  db2_unicode=FLAG      DB2 wide-character binding (1 or 0)\n"
           "  username= password= server= port= database= auth= protocol= hostname=\n"
           "                        fallback logon values for a side without its own\n"
           "Without logon values the session file's [SourceDB] and [TargetDB] sections are used.\n"
           "Exit status: 0 success, 1 failure (logon, an item, an error), 2 items converted only partly.\n";
}

}  // namespace tabvane
