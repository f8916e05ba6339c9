/*
 * Runs the program from the command line: DoProcess stamps the start time and calls LogonAndRun,
 * which settles how many items run at once, checks the input files, logs both sides on, and then
 * runs a workspace, a session or an SQL file, taking the first that was given in that order.
 * Sessions go through TConvertSessionCmdHandler, either one after another or in lanes through
 * TSessionLanes, and their item results gather in reportItems_. Stop signals are checked between
 * sessions and between statements and lower the outcome to Partly through Worse. EndRun then
 * prints the summary or the headline and writes the run report.
 */
#include "app/DBConvertCmdLineProcessor.h"

#include "app/SessionLanes.h"
#include "db/DBObjectFactory.h"
#include "engine/ConsoleConvertOutputer.h"
#include "factory/AppSettings.h"
#include "log/FileHelpers.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/StopSignals.h"
#include "platform/Text.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "session/SessionObjectFactory.h"
#include "session/TaskSession.h"

#include <algorithm>
#include <cerrno>

namespace tabvane {
namespace {

// The lines of a text file exactly as written (no trimming), without the
// line ends.
std::vector<std::string> FileLines(const std::string& path) {
    // The whole file is read at once and then cut at each "\r\n" pair; for example, "a\r\nb\r\n"
    // gives "a" and "b".
    const std::string text = ReadTextFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        // Start moves two characters past the match, so the line end never becomes part of the
        // next line.
        start = end + 2;
    }
    return lines;
}

// The SQL file options in their order of precedence, with the connection
// each runs on.
constexpr std::pair<const char*, const char*> kSqlOptions[] = {
    {"source_sql", "source"}, {"dest_sql", "dest"}, {"sql", "check"}};

}  // namespace

// The display is built on the same console that the base class writes to, so progress lines and
// headlines go to one stream.
TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor(std::vector<std::string> arguments,
                                                       TDBObjectFactory* sourceFactory, TDBObjectFactory* destFactory,
                                                       TSessionObjectFactory* sessionObjectFactory,
                                                       TConsole& console)
    : TCmdLineProcessor(std::move(arguments), console),
      sourceFactory_(sourceFactory),
      destFactory_(destFactory),
      sessionObjectFactory_(sessionObjectFactory),
      display_(console) {}

ExitStatus TDBConvertCmdLineProcessor::DoProcess() {
    // The time is taken before logon, so the report's started value covers the logon too.
    started_ = Now();
    const ExitStatus outcome = LogonAndRun();
    // A signal turns even a Success into Partly, while an outcome that is already worse, such as
    // Failed, stays as it is.
    return StopSignalReceived() != 0 ? Worse(outcome, ExitStatus::Partly) : outcome;
}

void TDBConvertCmdLineProcessor::EndRun(ExitStatus outcome) {
    // A stopped run, or one whose log lost lines, says what got in also
    // where no terminal shows it.
    const int signal = StopSignalReceived();
    // The headline can hold a stop line, a lost-log-lines line, both joined by a newline, or
    // nothing at all.
    std::string headline;
    if (signal != 0) headline = "tabvane: stopped by " + SignalName(signal) + ".";
    if (const int lost = RunLog().LinesLost(); lost > 0) {
        headline += std::string(headline.empty() ? "" : "\n") + "tabvane: " + std::to_string(lost) +
                    " lines of the log could not be written (" + RunLog().Problem() + ").";
    }
    // Runs of sessions show the full summary, with the headline inside it. Other runs print only
    // the headline, and only when there is one.
    if (!ParamValue("workspace").empty() || !ParamValue("session").empty()) {
        display_.ShowSummary(LogFileName(), headline);
    } else if (!headline.empty()) {
        Console().WriteLine(headline);
    }

    // An empty path means neither report= nor the settings' report folder asks for a report, so
    // none is written.
    const std::string path = RunReportPath(ParamValue("report"), CurrentAppSettings().reportFolder, started_);
    if (path.empty()) return;
    RunReport report;
    report.version = TABVANE_VERSION;
    report.started = started_;
    report.ended = Now();
    report.exitStatus = static_cast<int>(outcome);
    if (signal != 0) report.stoppedBy = SignalName(signal);
    report.logFile = LogFileName();
    report.logLinesLost = RunLog().LinesLost();
    // Only session runs fill the items, so an SQL-file run reports an empty list.
    report.items = reportItems_;
    try {
        WriteRunReport(report, path);
    } catch (const std::exception& error) {
        // The run's outcome stands; whoever waits for the report learns why it is missing.
        Log().Error(error.what());
        Console().WriteLine(std::string("tabvane: ") + error.what());
    }
}

std::optional<int> TDBConvertCmdLineProcessor::ParallelItems() {
    // The settings' ignored values are logged here because ParallelItems runs once, at the very
    // start of the run.
    for (const std::string& line : CurrentAppSettings().ignoredValues) Log().Warn(line);
    const std::string given = ParamValue("parallel");
    // Without parallel=, the count from the settings is used and no further check is made.
    if (given.empty()) return CurrentAppSettings().parallelItems;
    const std::optional<int> count = ParseParallelItems(given);
    // A parallel= value that cannot be parsed gives no count. LogonAndRun then fails before any
    // logon.
    if (!count) {
        Log().Error("parallel=" + given + " is not a whole number from 1 to " + std::to_string(kMostParallelItems) +
                    ".");
    }
    return count;
}

ExitStatus TDBConvertCmdLineProcessor::LogonAndRun() {
    const std::optional<int> parallel = ParallelItems();
    if (!parallel) return ExitStatus::Failed;
    // parallelItems_ controls the workspace lanes. parallelGiven_ is set only for an explicit
    // parallel=, so that each session can otherwise use its own setting.
    parallelItems_ = *parallel;
    if (!ParamValue("parallel").empty()) parallelGiven_ = *parallel;
    // sessionFile_ must be set before Logon, because LogonSide reads the SourceDB and TargetDB
    // sections from it.
    sessionFile_ = ParamValue("session");
    if (!InputFilesReadable()) return ExitStatus::Failed;
    if (!Logon()) return ExitStatus::Failed;
    workspaceFile_ = ParamValue("workspace");
    // A workspace wins over a session, and a session wins over any SQL option. With none of these,
    // the run ends after logon with Success.
    if (!workspaceFile_.empty()) return RunWorkspace();
    if (!sessionFile_.empty()) return RunSession();
    for (const auto& [option, target] : kSqlOptions) {
        sqlFile_ = ParamValue(option);
        if (!sqlFile_.empty()) {
            sqlTarget_ = target;
            return RunSqlFile();
        }
    }
    return ExitStatus::Success;
}

bool TDBConvertCmdLineProcessor::InputFileReadable(const std::string& kind, const std::string& path) {
    const int error = FileReadError(path);
    // A missing path, or a path whose directory part is not a directory, is reported as not
    // existing. Any other error is logged with the system's error text.
    if (error == ENOENT || error == ENOTDIR) {
        Log().Error(kind + " file: " + path + " not exists.");
    } else if (error != 0) {
        Log().Error(kind + " file: " + path + " cannot be read: " + SystemErrorText(error));
    }
    return error == 0;
}

bool TDBConvertCmdLineProcessor::InputFilesReadable() {
    const std::string session = ParamValue("session");
    const std::string workspace = ParamValue("workspace");
    // When both files are given, both are checked and both errors logged, because
    // InputFileReadable is called before readable is tested.
    bool readable = session.empty() || InputFileReadable("session", session);
    if (!workspace.empty()) readable = InputFileReadable("workspace", workspace) && readable;
    // With a session or a workspace, the SQL options are not checked, just as LogonAndRun never
    // runs them in that case.
    if (!workspace.empty() || !session.empty()) return readable;
    for (const auto& option : kSqlOptions) {
        const std::string sqlFile = ParamValue(option.first);
        if (!sqlFile.empty()) return InputFileReadable("sql", sqlFile);
    }
    return true;
}

bool TDBConvertCmdLineProcessor::SessionHasSection(const std::string& section) const {
    // A session file that is not set or does not exist has no sections, so logon falls through to
    // the next source of values.
    return !sessionFile_.empty() && FileExists(sessionFile_) && IniDocument(sessionFile_).SectionExists(section);
}

bool TDBConvertCmdLineProcessor::LogonSide(TDBObjectFactory& factory, bool hasLogonParams, const std::string& section,
                                           const std::string& missingMessage) {
    // Logon values on the command line take precedence over the session file for each side.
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
    // With no database on either side there is nothing to log on, which counts as success.
    if (!sourceFactory_ && !destFactory_) return true;
    bool hasLogonParams = false;
    for (const std::string& argument : Params()) {
        // The name before '=' is lowercased. Any name containing "database" or "server", for
        // example "DB2_Server=x", marks command-line logon for both sides.
        const std::string name = LowerCase(argument.substr(0, argument.find('=')));
        if (argument.find('=') != std::string::npos &&
            (name.find("database") != std::string::npos || name.find("server") != std::string::npos)) {
            hasLogonParams = true;
        }
    }
    // An exception from any logon becomes an error line and a failed logon.
    try {
        if (sourceFactory_ &&
            !LogonSide(*sourceFactory_, hasLogonParams, "SourceDB",
                       "Can not logon Source DB, no cmd params, no ini values.")) {
            return false;
        }
        // A factory shared with the source side is already logged on, so it is not logged on a
        // second time.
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
    const std::vector<std::string> sessionFiles = FileLines(workspaceFile_);
    // Lanes are used only when more than one item may run at once, the workspace lists more than
    // one session, and there is a session factory. Otherwise the sessions run one by one.
    if (parallelItems_ > 1 && sessionFiles.size() > 1 && sessionObjectFactory_) {
        return RunSessionsAtOnce(sessionFiles);
    }
    ExitStatus outcome = ExitStatus::Success;
    // The logons made above serve every session; the sessions' own logon
    // sections are not read again.
    for (const std::string& line : sessionFiles) {
        // The signal is checked before each session starts, so the session in hand always runs to
        // its end.
        if (const int signal = StopSignalReceived(); signal != 0) {
            Log().Info("Stopped by " + SignalName(signal) + ": " + line + " and the sessions after it do not run.");
            break;
        }
        // RunSession reads sessionFile_, so each line becomes the current session file in turn.
        // Outcomes combine through Worse.
        sessionFile_ = line;
        outcome = Worse(outcome, RunSession());
    }
    return outcome;
}

ExitStatus TDBConvertCmdLineProcessor::RunSessionsAtOnce(const std::vector<std::string>& sessionFiles) {
    TSessionLanes lanes(*sessionObjectFactory_, Log(), RunLog(), display_, parallelItems_);
    const std::vector<TSessionLanes::SessionRun> runs = lanes.Run(sessionFiles);
    ExitStatus outcome = ExitStatus::Success;
    std::vector<std::string> notRun;
    for (const TSessionLanes::SessionRun& run : runs) {
        if (!run.ran) {
            notRun.push_back(run.file);
            continue;
        }
        outcome = Worse(outcome, run.outcome);
        // Each item result is tagged with the session file it came from.
        for (const ItemResult& result : run.results) reportItems_.push_back({run.file, result});
    }
    if (notRun.empty()) return outcome;
    // Only a stop leaves sessions not run.
    const std::string stopped = "Stopped by " + SignalName(StopSignalReceived()) + ": ";
    // This checks whether the unrun sessions are exactly the last entries. For example, with five
    // runs and two not run, if runs 4 and 5 are both unrun, one line names run 4; otherwise each
    // unrun file gets its own line.
    const bool lastOnes = std::none_of(runs.end() - static_cast<std::ptrdiff_t>(notRun.size()), runs.end(),
                                       [](const TSessionLanes::SessionRun& run) { return run.ran; });
    if (lastOnes) {
        Log().Info(stopped + notRun.front() + " and the sessions after it do not run.");
    } else {
        for (const std::string& file : notRun) Log().Info(stopped + file + " does not run.");
    }
    // Sessions that did not run make the outcome at least Partly.
    return Worse(outcome, ExitStatus::Partly);
}

ExitStatus TDBConvertCmdLineProcessor::RunSession() {
    if (!FileExists(sessionFile_)) {
        Log().Error("session file: " + sessionFile_ + " not exists.");
        return ExitStatus::Failed;
    }
    Log().Info(sessionFile_);
    // Without a session factory, or for a file the factory does not accept, the session fails
    // before anything is loaded.
    if (!sessionObjectFactory_ || !sessionObjectFactory_->IsSessionFile(sessionFile_)) {
        Log().Error("invalid session file: " + sessionFile_);
        return ExitStatus::Failed;
    }
    TConvertSessionCmdHandler handler(*sessionObjectFactory_, RunLog(), display_);
    // With no parallel= given, parallelGiven_ is empty, so the handler falls back to the session's
    // own setting.
    const ExitStatus outcome = handler.Run(sessionFile_, parallelGiven_);
    // Results are collected whatever the outcome, so failed items still appear in the report.
    for (const ItemResult& result : handler.Results()) reportItems_.push_back({sessionFile_, result});
    return outcome;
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
        // The executor runs on the chosen side's connection. The whole script is read and logged
        // before it runs.
        std::unique_ptr<TUniSqlExecutor> executor = TDBObjectFactory::NewSqlExecutor(factory->GetConnection());
        const std::string sql = ReadTextFile(sqlFile_);
        Log().Info(sql);
        // The stop check lets the executor end between two statements when a signal arrives.
        executor->SetStopCheck([] { return StopSignalReceived() != 0; });
        executor->Execute(sql);
        if (executor->Stopped()) {
            Log().Info("Stopped by " + SignalName(StopSignalReceived()) + " after " +
                       std::to_string(executor->StatementsStarted()) + " of the " +
                       std::to_string(executor->StatementCount()) + " statements; the others did not run.");
            outcome = ExitStatus::Partly;
        }
    } catch (const std::exception& error) {
        Log().Error(std::string("exception: ") + error.what());
        outcome = ExitStatus::Failed;
    }
    Log().Info("end execute sql.");
    return outcome;
}

ExitStatus TConvertSessionCmdHandler::Run(const std::string& sessionFile, std::optional<int> parallelItems) {
    std::unique_ptr<TTaskSession> session = factory_.LoadSession(sessionFile);
    if (!parallelItems) {
        // Only a TConvertSession carries Misc settings. Any other session type runs its items one
        // at a time.
        auto* convertSession = dynamic_cast<TConvertSession*>(session.get());
        parallelItems = convertSession ? SessionParallelItems(convertSession->Misc()) : 1;
    }
    // The executor is made from the same session file that was loaded.
    return RunLoaded(*session, factory_.NewSessionExecutor(sessionFile), *parallelItems);
}

ExitStatus TConvertSessionCmdHandler::RunLoaded(TTaskSession& session, std::unique_ptr<TSessionExecutor> executor,
                                                int parallelItems, int lane, int firstPlace) {
    TConsoleConvertOutputer outputer(log_, display_, lane);
    // A negative firstPlace leaves the outputer placing items after those shown so far.
    if (firstPlace >= 0) outputer.PlaceItemsFrom(firstPlace);
    executor->SetSession(session);
    executor->SetOutputer(outputer);
    // Convert executors also get the batch outputer and a maker that builds one outputer per lane
    // for items that run in parallel.
    if (auto* convertExecutor = dynamic_cast<TConvertSessionExecutor*>(executor.get())) {
        convertExecutor->SetBatchOutputer(&outputer);
        convertExecutor->SetParallelItems(parallelItems, [this](int itemLane) {
            return std::make_unique<TConsoleConvertOutputer>(log_, display_, itemLane);
        });
    }
    // When execution does not run to its end, the outcome is Failed, whatever the executor's own
    // outcome says.
    const bool ranToTheEnd = executor->Execute();
    if (auto* convertExecutor = dynamic_cast<TConvertSessionExecutor*>(executor.get())) {
        results_ = convertExecutor->Results();
    }
    return ranToTheEnd ? executor->Outcome() : ExitStatus::Failed;
}

}  // namespace tabvane
