#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabvane {

class TConvertTypeOptions;

// The kinds of page a conversion wizard shows.
enum class TWizardPageKind { Source, Destination, ItemMap, Summary, Run };

// One page of a wizard: its kind, how the session object factory makes it
// (the item type and the dialog type it is asked for; no dialog type: the
// wizard makes the page itself) and the step the window lists for it.
struct TWizardPagePlan {
    TWizardPageKind kind;
    std::string itemType;
    std::string dialogType;
    std::string caption;
    std::string comment;

    bool operator==(const TWizardPagePlan&) const = default;
};

// The pages of the convert type's wizard, in the order they come:
// one-to-one shapes: source, destination, summary, run; Similar Tables To 1
// Table: the source set, then the same; Tables To Tables: the source set,
// the destination set, the item map, summary, run. Error "There is no
// wizard for the convert type <type>." for any other shape.
std::vector<TWizardPagePlan> WizardPagesOf(const TConvertTypeOptions& type);

// Which page a wizard shows after which: pages are known by their position
// in the plan, and showing one is the wizard's (ShowPage). Next on a page
// first makes the page's leave check (it checks and commits the page;
// false keeps the page shown), then prepares the following page and shows
// it. Back shows the page before, without any check; the first page has
// none. Checks and preparations are set per kind of page by the wizard.
class TWizardPageOrder {
public:
    using ShowPage = std::function<void(int position)>;
    using Leave = std::function<bool()>;
    using Prepare = std::function<void()>;

    TWizardPageOrder(std::vector<TWizardPagePlan> pages, ShowPage show);

    const std::vector<TWizardPagePlan>& Pages() const { return pages_; }
    // The position of the first page of that kind; -1 when the wizard has
    // none.
    int PositionOf(TWizardPageKind kind) const;

    // What Next checks on a page of that kind before it is left; no check:
    // Next always leaves.
    void SetLeave(TWizardPageKind kind, Leave leave);
    // What is done before a page of that kind shows by Next or ShowKind
    // (the summary shows the session); Back shows the page as it was.
    void SetPrepare(TWizardPageKind kind, Prepare prepare);

    // Next on the page at that position: true when the following page was
    // shown; false when the check refused or the page is the last one. An
    // error of a check or a preparation reaches the caller, with no page
    // shown.
    bool Next(int position);
    // Back on the page at that position: the page before it; nothing on
    // the first page.
    void Back(int position);
    bool HasBack(int position) const { return position > 0; }
    // Prepares and shows the first page of that kind; Error when the
    // wizard has none.
    void ShowKind(TWizardPageKind kind);

private:
    void PrepareAndShow(int position);

    std::vector<TWizardPagePlan> pages_;
    ShowPage show_;
    std::map<TWizardPageKind, Leave> leaves_;
    std::map<TWizardPageKind, Prepare> preparations_;
};

}  // namespace tabvane
