#include "uilogic/SqlRun.h"

#include "access/SqlScanner.h"
#include "db/DBObjectFactory.h"
#include "db/DefinedValuesParser.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/SystemLocale.h"
#include "platform/Text.h"

#include <cstdio>

namespace tabvane {
namespace {

// Sets the flag for the life of the object.
class FlagWhile {
public:
    explicit FlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagWhile() { flag_ = false; }
    FlagWhile(const FlagWhile&) = delete;
    FlagWhile& operator=(const FlagWhile&) = delete;

private:
    bool& flag_;
};

// The view's busy cursor for the life of the object, also after an error.
class BusyWhile {
public:
    explicit BusyWhile(SqlRunView& view) : view_(view) { view_.SetBusy(true); }
    ~BusyWhile() { view_.SetBusy(false); }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    SqlRunView& view_;
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    const std::string plain = ReplaceAll(text, "\r\n", "\n");
    std::size_t start = 0;
    for (std::size_t end = plain.find('\n'); end != std::string::npos; end = plain.find('\n', start)) {
        lines.push_back(plain.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(plain.substr(start));
    return lines;
}

// A DEFINE line is a command to the window, not a statement: it is never
// sent to the database.
bool IsDefineLine(const std::string& line) {
    const std::string text = TrimLeft(line);
    return StartsWith(text, "DEFINE") && (text.size() == 6 || static_cast<unsigned char>(text[6]) <= ' ');
}

std::string WithoutDefineLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (!IsDefineLine(line)) kept.push_back(line);
    }
    return JoinText(kept, "\n");
}

// "Statement <n> failed: <its first line>": which statement of a script
// the error under it belongs to.
std::string FailedStatementLine(int number, const std::string& statement) {
    std::string first;
    for (const std::string& line : LinesOf(statement)) {
        first = Trim(line);
        if (!first.empty()) break;
    }
    return "Statement " + std::to_string(number) + " failed: " + first;
}

// A query's text without the statement separators a user ends it with.
std::string WithoutTrailingSeparators(const std::string& text) {
    std::string statement = TrimRight(text);
    while (!statement.empty() && statement.back() == ';') statement = TrimRight(statement.substr(0, statement.size() - 1));
    return statement;
}

}  // namespace

std::string SecondsText(std::int64_t milliseconds, const std::string& decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", static_cast<double>(milliseconds) / 1000.0);
    return ReplaceAll(buffer, ".", decimalSeparator);
}

TSqlRun::TSqlRun(SqlRunView& view) : view_(view) {
    query_.SetOption("FetchAll", "False");
    script_.SetDataSet(&query_);
    script_.SetErrorHandler([this](const std::string& statement, const std::string& message) {
        view_.AddPaneLine(FailedStatementLine(statementsRun_ + 1, statement));
        view_.AddPaneLine(message);
        view_.AddPaneLine("");
        view_.SetPaneRed(true);
        return ScriptErrorAction::Abort;
    });
    script_.SetAfterStatement([this](const std::string&, bool returnedRows, std::int64_t rowsAffected) {
        ++statementsRun_;
        if (returnedRows || rowsAffected <= 0) return;
        affectedTotal_ += rowsAffected;
        if (affectedTotal_ % 1000 != 0) return;
        view_.SetPaneText("Executing... " + std::to_string(affectedTotal_) + " Affected");
        view_.ProcessPendingEvents();
    });
}

void TSqlRun::SetObjectFactory(TDBObjectFactory& factory) {
    factory_ = &factory;
    query_.SetConnection(&factory.GetConnection());
    script_.SetConnection(&factory.GetConnection());
    query_.SetOption("FetchAll", "False");
}

void TSqlRun::Run(const std::string& text) {
    if (running_) return;
    if (!factory_) throw Error("The SQL window has no database to run on.");
    const FlagWhile running(running_);
    elapsed_ = 0;
    affectedTotal_ = 0;
    statementsRun_ = 0;
    counted_.reset();
    lastPath_ = Path::None;
    view_.SetStatus("");
    view_.SetPaneRed(false);
    view_.SetPaneText("Executing...");
    query_.Close();
    TDBDictionary& dictionary = factory_->GetDictionary();
    query_.SetRecordCountEnabled(dictionary.GetHelper().SupportsRecordCount(dictionary.GetConnection()));

    GetGlobalLogger().Debug(text);
    const BusyWhile busy(view_);
    view_.ShowPane();
    // The time a prompt waits for the user is not the statements' time.
    if (!Substitute(text)) {
        lastPath_ = Path::Cancelled;
        view_.SetPaneText(kCancelledText);
        return;
    }
    const std::int64_t start = SteadyMilliseconds();
    RunScript();

    view_.DeleteFirstPaneLine();
    if (query_.Active()) {
        view_.ShowGrid();
        view_.SetStatus(StatusOfRows(start));
    } else {
        elapsed_ = SteadyMilliseconds() - start;
        view_.ShowPane();
        view_.AddPaneLine(std::to_string(affectedTotal_) + " Affected");
        view_.AddPaneLine(SecondsText(elapsed_, CurrentSystemLocale().decimalSeparator) + " seconds. ");
    }
}

void TSqlRun::CountRecords() {
    if (counted_ || !query_.RecordCountEnabled()) return;
    // Our query counts with a statement of its own: whatever makes that
    // count fail, the rows still show, without a count.
    try {
        counted_ = query_.RecordCount();
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("TSqlForm.Run record count off: ") + error.what());
        query_.SetRecordCountEnabled(false);
    }
}

std::string TSqlRun::StatusOfRows(std::int64_t start) {
    CountRecords();
    const std::string count = counted_ ? std::to_string(*counted_) + " record(s)  " : std::string();
    return count + SecondsText(SteadyMilliseconds() - start, CurrentSystemLocale().decimalSeparator) + " second(s)";
}

void TSqlRun::RunScript() {
    const std::string lower = LowerCase(Trim(script_.Sql()));
    if (StartsWith(lower, "select") || StartsWith(lower, "pragma")) {
        RunQuery(lower);
    } else {
        lastPath_ = Path::Script;
        script_.Execute();
    }
}

bool TSqlRun::Substitute(const std::string& text) {
    std::vector<std::string> lines = LinesOf(text);
    bool cancelled = false;
    TDefinedValuesParser parser(lines, [this, &cancelled](const std::string& title, const std::string& prompt) {
        std::optional<std::string> value = view_.AskValue(title, prompt);
        if (!value) cancelled = true;
        return value;
    });
    parser.CollectDefines();
    parser.ApplyDefines();
    script_.SetSql(WithoutDefineLines(lines));
    macroValues_.clear();
    for (const std::string& name : script_.MacroNames()) {
        const std::string value = parser.AskValue(name);
        // Statements run after a cancelled prompt would hold a value the
        // user refused to give.
        if (cancelled) return false;
        script_.SetMacroValue(name, value);
        macroValues_[LowerCase(name)] = value;
    }
    return true;
}

void TSqlRun::RunQuery(const std::string& lower) {
    lastPath_ = Path::Query;
    // The macros' values reach the query as they reach the script.
    query_.SetSql(WithoutTrailingSeparators(
        ReplaceSqlMacros(script_.Sql(), [this](const std::string& name, std::string& value) {
            const auto found = macroValues_.find(LowerCase(name));
            if (found == macroValues_.end()) return false;
            value = found->second;
            return true;
        })));
    if (StartsWith(lower, "pragma") || lower.find(" pivot") != std::string::npos) {
        query_.SetRecordCountEnabled(false);
    }
    // Counted before the rows are opened: a server that runs one statement
    // at a time per connection could not count beside an open cursor.
    CountRecords();
    try {
        OpenQuery();
    } catch (const Error& error) {
        const std::string message = Trim(error.what());
        if (message == "Invalid expression") {
            OpenQuery();
            return;
        }
        view_.AddPaneLine(message);
        view_.SetPaneRed(true);
        view_.ShowPane();
    }
}

void TSqlRun::OpenQuery() {
    // A select that returns no rows (select ... into) changed rows instead.
    query_.Execute();
    if (!query_.Active() && query_.RowsAffected() > 0) affectedTotal_ += query_.RowsAffected();
}

}  // namespace tabvane
