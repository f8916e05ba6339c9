// Where a conversion wizard goes on Back and Next, and what Next checks
// and commits before it leaves a page, decided without any page or widget:
// the page order is given a recording "show", the checks are given
// recording controllers.
#include "platform/Error.h"
#include "session/ConvertType.h"
#include "session/SourceSetOptions.h"
#include "support/TestHelpers.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/WizardPageChecks.h"
#include "uilogic/wizard/WizardPageOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using test::MessageOf;
using Kind = TWizardPageKind;

// Turns a page kind into the readable name used both in failure messages and in log entries such
// as "check item map"; "?" is returned only for a value outside the five listed kinds.
const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Source: return "source";
        case Kind::Destination: return "destination";
        case Kind::ItemMap: return "item map";
        case Kind::Summary: return "summary";
        case Kind::Run: return "run";
    }
    return "?";
}

// Only TableSetToTableSet gets an item map page, placed between destination and summary; the other
// three types have four pages each, and TableToTableSet has no wizard, so asking for its pages
// must fail with the quoted message.
TEST(WizardPages, EachConvertTypeHasItsPagesAndStepsInOrder) {
    // The shared summary plan fits the three single-target types; TableSetToTableSet spells out
    // its own summary with "TableSet" in place of "Table".
    const TWizardPagePlan summary{Kind::Summary, "Table", "Summary", "Summary", "Summary"};
    struct Case {
        const char* convertType;
        std::vector<TWizardPagePlan> pages;
    };
    const Case cases[] = {
        {"TableToTable",
         {{Kind::Source, "Table", "Source", "Source", "Open Source"},
          {Kind::Destination, "Table", "Dest", "Target", "Set Target"},
          summary,
          {Kind::Run, "Table", "Convert", "Convert", "Convert Data"}}},
        {"QueryToTable",
         {{Kind::Source, "Query", "Source", "Source", "Open Source"},
          {Kind::Destination, "Table", "Dest", "Target", "Set Target"},
          summary,
          {Kind::Run, "Query", "Convert", "Convert", "Convert Data"}}},
        {"TableSetToTable",
         {{Kind::Source, "TableSet", "SourceSet", "Open Source", "Open Source Set"},
          {Kind::Destination, "Table", "Dest", "Target", "Set Target"},
          summary,
          {Kind::Run, "TableSet", "Convert", "Convert", "Convert Data"}}},
        {"TableSetToTableSet",
         {{Kind::Source, "TableSet", "SourceSet", "Open Source", "Open Source Set"},
          {Kind::Destination, "TableSet", "DestSet", "Target", "Set Target Set"},
          {Kind::ItemMap, "", "", "Map", "Map Items"},
          {Kind::Summary, "TableSet", "Summary", "Summary", "Summary"},
          {Kind::Run, "TableSet", "Convert", "Convert", "Convert Data"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convertType);
        const std::vector<TWizardPagePlan> pages = WizardPagesOf(*NewConvertType(c.convertType));
        // Asserting the size stops the case here, so the indexed loop below never reads past the
        // shorter of the two vectors.
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i);
            // Comparing kind names first gives a readable failure when only the kind is wrong,
            // before the whole-plan comparison reports the rest.
            EXPECT_EQ(NameOf(pages[i].kind), std::string(NameOf(c.pages[i].kind)));
            EXPECT_EQ(pages[i], c.pages[i]);
        }
    }
    EXPECT_EQ(MessageOf([] { WizardPagesOf(*NewConvertType("TableToTableSet")); }),
              "There is no wizard for the convert type TableToTableSet.");
}

// A page order whose checks and preparations write into a log, as does
// showing a page; a check refuses when its kind is in `refusing`.
class PageMoves : public testing::Test {
protected:
    // Sets a leave check on all five kinds, including kinds the type has no page for, and a
    // prepare step only for the summary; each check reads `refusing` when it runs, so a case may
    // change it after the order is built; the callbacks capture `this`, so the order must not
    // outlive the fixture.
    TWizardPageOrder NewOrder(const std::string& convertType) {
        TWizardPageOrder order(WizardPagesOf(*NewConvertType(convertType)),
                               [this](int position) { log.push_back("show " + std::to_string(position)); });
        for (Kind kind : {Kind::Source, Kind::Destination, Kind::ItemMap, Kind::Summary, Kind::Run}) {
            order.SetLeave(kind, [this, kind] {
                log.push_back(std::string("check ") + NameOf(kind));
                return refusing.count(kind) == 0;
            });
        }
        order.SetPrepare(Kind::Summary, [this] { log.push_back("prepare summary"); });
        return order;
    }

    // Shared by the show callback, every check and the summary's preparation, so one vector
    // records their relative order.
    std::vector<std::string> log;
    std::set<Kind> refusing;
};

// Next runs the leaving page's check; on refusal nothing else happens, otherwise the following
// page is prepared (only the summary has a preparation) and then shown; e.g. TableToTable at 1
// gives "check destination", "prepare summary", "show 2"; the last position and -1 neither check
// nor show.
TEST_F(PageMoves, NextShowsTheFollowingPageOnlyWhenTheChecksAgreeAndTheSummaryIsPreparedFirst) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* convertType;
        int position;
        std::set<Kind> refusing;
        bool moved;
        Log log;
    };
    const Case cases[] = {
        {"TableToTable", 0, {}, true, {"check source", "show 1"}},
        {"TableToTable", 0, {Kind::Source}, false, {"check source"}},
        {"TableToTable", 1, {}, true, {"check destination", "prepare summary", "show 2"}},
        {"TableToTable", 1, {Kind::Destination}, false, {"check destination"}},
        {"TableToTable", 2, {}, true, {"check summary", "show 3"}},
        {"TableToTable", 2, {Kind::Summary}, false, {"check summary"}},
        {"TableToTable", 3, {}, false, {}},  // the run page is the last one
        {"QueryToTable", 1, {}, true, {"check destination", "prepare summary", "show 2"}},
        {"TableSetToTable", 0, {}, true, {"check source", "show 1"}},
        {"TableSetToTable", 1, {}, true, {"check destination", "prepare summary", "show 2"}},
        {"TableSetToTableSet", 1, {}, true, {"check destination", "show 2"}},  // the item map comes first
        {"TableSetToTableSet", 2, {}, true, {"check item map", "prepare summary", "show 3"}},
        {"TableSetToTableSet", 2, {Kind::ItemMap}, false, {"check item map"}},
        {"TableSetToTableSet", 3, {}, true, {"check summary", "show 4"}},
        {"TableSetToTableSet", 4, {}, false, {}},
        {"TableSetToTableSet", -1, {}, false, {}},
    };
    // A new order is built for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.convertType) + " page " + std::to_string(c.position));
        TWizardPageOrder order = NewOrder(c.convertType);
        // The fixture and its log live across all cases, so entries from the previous case are
        // cleared here.
        log.clear();
        // Set after building the order, which works because the checks read it only when called.
        refusing = c.refusing;
        EXPECT_EQ(order.Next(c.position), c.moved);
        EXPECT_EQ(log, c.log);
    }
}

// Even with every kind refusing, Back moves: it runs no check and no preparation, so going back
// from the run page shows the summary without rebuilding it; page 0 has no Back, and Back(0) shows
// nothing.
TEST_F(PageMoves, BackShowsThePageBeforeAsItWasAndTheFirstPageHasNone) {
    TWizardPageOrder order = NewOrder("TableSetToTableSet");
    // A refusing check still logs "check ...", so any check that Back ran would appear in the log.
    refusing = {Kind::Source, Kind::Destination, Kind::ItemMap, Kind::Summary, Kind::Run};
    EXPECT_FALSE(order.HasBack(0));
    order.Back(0);
    EXPECT_TRUE(log.empty());
    for (int position = 1; position < 5; ++position) {
        SCOPED_TRACE(position);
        log.clear();
        EXPECT_TRUE(order.HasBack(position));
        order.Back(position);
        // No check runs, and the summary is shown as it was (from the run page).
        EXPECT_EQ(log, std::vector<std::string>{"show " + std::to_string(position - 1)});
    }
}

// A check that throws lets the exception reach the caller of Next and no page is shown; ShowKind
// jumps straight to a kind's page, running its preparation first, while a kind without a page has
// position -1 and makes ShowKind throw.
TEST_F(PageMoves, AFailingCheckShowsNoPageAndASavedSessionOpensAtItsPreparedSummary) {
    TWizardPageOrder order = NewOrder("TableToTable");
    // Replaces the recording check for the summary, so the failing Next leaves no "check summary"
    // entry and the log stays empty.
    order.SetLeave(Kind::Summary, [] () -> bool { throw Error("Can not save session"); });
    EXPECT_EQ(MessageOf([&order] { order.Next(2); }), "Can not save session");
    EXPECT_TRUE(log.empty());

    order.ShowKind(Kind::Summary);
    // In TableToTable the summary sits at position 2; ShowKind runs no leave check on the way.
    EXPECT_EQ(log, (std::vector<std::string>{"prepare summary", "show 2"}));
    EXPECT_EQ(order.PositionOf(Kind::ItemMap), -1);
    EXPECT_EQ(MessageOf([&order] { order.ShowKind(Kind::ItemMap); }), "The wizard has no page of that kind.");
}

// A controller that writes into a log what it is asked: "check <name>"
// for its own check (refused when `accepts` is false), "copy <name>" when
// it copies its view into its model, "tell <name>" when it tells its owner
// of a change (a commit does, a save does not).
class RecordingController : public TDataConvertController {
public:
    // Registers the change callback so each notice given to the owner is logged as "tell <name>";
    // the log is held by reference and must outlive the controller.
    RecordingController(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
        SetOnChange([this](const void*) { log_.push_back("tell " + name_); });
    }
    // The "T" prefix gives each controller a class name, used in the trace that names the refusing
    // controller.
    std::string ClassName() const override { return "T" + name_; }
    // Logs the check before returning `accepts`, so a refusal still leaves its "check" entry.
    bool ValidateModel() override {
        log_.push_back("check " + name_);
        return accepts;
    }
    void ViewToModel() override { log_.push_back("copy " + name_); }

    // Reset before each case by the test loop, so only that case's refusing controller returns
    // false.
    bool accepts = true;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The session's source set: which item it is pointed at.
class RecordingSourceSet : public TSourceSetOptions {
public:
    // Only SelectItem leaves a trace; the persistence overrides do nothing, SameAs always answers
    // false and the set always reports two items.
    explicit RecordingSourceSet(std::vector<std::string>& log) : TSourceSetOptions("Table"), log_(log) {}
    std::string ClassName() const override { return "TRecordingSourceSet"; }
    void SaveToFile(IniSection&) const override {}
    void LoadFromFile(const IniSection&) override {}
    bool SameAs(const TDataConvertModel&) const override { return false; }
    // Logs the index, so a test can see which item the set is pointed at, e.g. "select item 0".
    void SelectItem(int index) override { log_.push_back("select item " + std::to_string(index)); }
    int ItemCount() const override { return 2; }
    std::string GetSourceText() const override { return {}; }

private:
    std::vector<std::string>& log_;
};

// Each Leave function runs its checks before any commit and stops at the first refusal; the source
// set page copies and tells the choice before checking the set, then points the session set at
// item 0 and commits; the item map page copies the destination set and the item map without
// telling.
TEST(WizardPageChecks, NextCommitsAPageOnlyAfterItsChecksAndStopsAtTheFirstRefusal) {
    std::vector<std::string> log;
    RecordingController sourceSet("source set", log);
    RecordingController choice("choice", log);
    RecordingController destSet("destination set", log);
    RecordingController fieldMap("field map", log);
    RecordingController itemMap("item map", log);
    RecordingSourceSet sessionSet(log);
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        RecordingController* refusing;
        std::function<bool()> leave;
        bool left;
        Log log;
    };
    const Case cases[] = {
        {"source page", nullptr, [&] { return LeaveSourcePage(sourceSet); }, true, {"check source set"}},
        {"source page", &sourceSet, [&] { return LeaveSourcePage(sourceSet); }, false, {"check source set"}},
        {"source set page",
         nullptr,
         [&] { return LeaveSourceSetPage(choice, sourceSet, sessionSet); },
         true,
         {"copy choice", "tell choice", "check source set", "select item 0", "copy source set", "tell source set"}},
        // The ticked tables reach the choice also when the set refuses.
        {"source set page",
         &sourceSet,
         [&] { return LeaveSourceSetPage(choice, sourceSet, sessionSet); },
         false,
         {"copy choice", "tell choice", "check source set"}},
        {"destination page",
         nullptr,
         [&] { return LeaveDestinationPage(destSet, fieldMap); },
         true,
         {"check destination set", "check field map", "copy field map", "tell field map"}},
        {"destination page",
         &destSet,
         [&] { return LeaveDestinationPage(destSet, fieldMap); },
         false,
         {"check destination set"}},
        {"destination page",
         &fieldMap,
         [&] { return LeaveDestinationPage(destSet, fieldMap); },
         false,
         {"check destination set", "check field map"}},
        {"item map page",
         nullptr,
         [&] { return LeaveItemMapPage(itemMap, destSet); },
         true,
         {"check item map", "copy destination set", "copy item map"}},
        {"item map page", &itemMap, [&] { return LeaveItemMapPage(itemMap, destSet); }, false, {"check item map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.refusing ? " refused by " + c.refusing->ClassName() : ""));
        // A null `refusing` makes every controller accept.
        for (RecordingController* controller : {&sourceSet, &choice, &destSet, &fieldMap, &itemMap}) {
            controller->accepts = controller != c.refusing;
        }
        log.clear();
        EXPECT_EQ(c.leave(), c.left);
        EXPECT_EQ(log, c.log);
    }
}

// A copy that throws a std::runtime_error reaches the caller as "Can not save session", and its
// own text is not kept; only "check item map" is logged, so the item map's copy never runs once
// the destination set's copy fails.
TEST(WizardPageChecks, AFailureToCopyAPageIntoTheSessionReachesTheCaller) {
    std::vector<std::string> log;
    class FailingCopy : public RecordingController {
    public:
        using RecordingController::RecordingController;
        // Throws instead of logging, which is why no "copy destination set" entry appears.
        void ViewToModel() override { throw std::runtime_error("no such column"); }
    };
    RecordingController itemMap("item map", log);
    FailingCopy destSet("destination set", log);
    EXPECT_EQ(MessageOf([&] { LeaveItemMapPage(itemMap, destSet); }), "Can not save session");
    EXPECT_EQ(log, std::vector<std::string>{"check item map"});
}

}  // namespace
}  // namespace tabvane
