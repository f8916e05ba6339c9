#pragma once

#include "access/Query.h"
#include "access/Script.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// No Qt here: the steps of an SQL window's run, tested without widgets.
namespace tabvane {

class TDBObjectFactory;

// What a run shows in its window. The information pane and the rows of the
// query share one place: exactly one of them shows.
class SqlRunView {
public:
    virtual ~SqlRunView() = default;

    // The information pane: its whole text, one more line at the end, its
    // first line removed.
    virtual void SetPaneText(const std::string& text) = 0;
    virtual void AddPaneLine(const std::string& line) = 0;
    virtual void DeleteFirstPaneLine() = 0;
    // The pane's font: red after an error, black otherwise.
    virtual void SetPaneRed(bool red) = 0;
    virtual void ShowPane() = 0;
    // The query's rows are open: show them.
    virtual void ShowGrid() = 0;
    virtual void SetStatus(const std::string& text) = 0;
    // Lets the window repaint in the middle of a script; no user input is
    // handled there.
    virtual void ProcessPendingEvents() = 0;
    // The busy cursor over the editor, on while the script's steps run.
    virtual void SetBusy(bool busy) = 0;
    // An input box with a title and a prompt: the text entered, or none for
    // Cancel.
    virtual std::optional<std::string> AskValue(const std::string& title, const std::string& prompt) = 0;
};

// The seconds of a duration in milliseconds as the windows write them: a
// general floating-point number with the given decimal separator ("1.5",
// "0.015", "2").
std::string SecondsText(std::int64_t milliseconds, const std::string& decimalSeparator);

// Runs SQL text of an SQL window on one side's connection and reports to
// the window's view. The text is substituted first (DEFINE lines, "&&name"
// references, then each "&name" macro asked in order). Text that begins
// with "select" or "pragma" is opened as a query; anything else runs as a
// script whose last statement may leave rows open.
//
// Afterwards either the rows show, with the status "<n> record(s)  <s>
// second(s)" (the count only when the side can count and the count
// succeeded), or the pane shows "<n> Affected" and "<s> seconds. " after
// any error lines (in red). A select that returns no rows (select ...
// into) counts the rows it changed. A failing statement stops the script;
// the ones before it stay executed; the pane names it ("Statement <n>
// failed: <its first line>") above its error. Cancel on a macro's prompt
// runs nothing and the pane says so (kCancelledText). The seconds count
// from the end of the prompts.
//
// Runs on the window's thread: the connection is shared with the rest of
// the window. During a script the view repaints at each 1000 rows
// affected; Run is ignored while a run is under way (Running()).
class TSqlRun {
public:
    static constexpr const char* kCancelledText = "Cancelled: nothing was run.";

    // Cancelled: a macro's prompt was cancelled, nothing ran.
    enum class Path { None, Query, Script, Cancelled };

    explicit TSqlRun(SqlRunView& view);
    TSqlRun(const TSqlRun&) = delete;
    TSqlRun& operator=(const TSqlRun&) = delete;

    // The side the runs go to (borrowed; must outlive the run's rows): the
    // query and the script take its connection.
    void SetObjectFactory(TDBObjectFactory& factory);
    bool HasObjectFactory() const { return factory_ != nullptr; }

    // Runs the text. An error the steps do not report in the pane (a
    // second "Invalid expression", a side that is not connected) raises
    // Error.
    void Run(const std::string& text);
    bool Running() const { return running_; }

    // The rows of the last run when it returned rows (Active()).
    Query& Rows() { return query_; }
    // Closes the rows.
    void Close() { query_.Close(); }

    Path LastPath() const { return lastPath_; }
    std::int64_t AffectedTotal() const { return affectedTotal_; }
    // Milliseconds of the last run that returned no rows; 0 otherwise.
    std::int64_t Elapsed() const { return elapsed_; }

private:
    // DEFINE substitution and the macro prompts; false when a prompt was
    // cancelled.
    bool Substitute(const std::string& text);
    // Runs the substituted text on the query or the script path.
    void RunScript();
    // Runs the query's statement; the rows stay open when it has any.
    void OpenQuery();
    // lower: the substituted text, trimmed and lower-cased.
    void RunQuery(const std::string& lower);
    // Counts the query's records once per run while counting is on; a
    // failing count turns counting off.
    void CountRecords();
    // "<n> record(s)  " (when counted) + "<s> second(s)" since start.
    std::string StatusOfRows(std::int64_t start);

    SqlRunView& view_;
    TDBObjectFactory* factory_ = nullptr;
    Query query_;
    Script script_;
    std::map<std::string, std::string> macroValues_;  // lower-cased name → value
    std::optional<std::int64_t> counted_;              // the record count of this run
    Path lastPath_ = Path::None;
    std::int64_t affectedTotal_ = 0;
    int statementsRun_ = 0;  // the script's statements that ran without error
    std::int64_t elapsed_ = 0;
    bool running_ = false;
};

}  // namespace tabvane
