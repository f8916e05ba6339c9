/*
 * Builds a convert type's list of pages and moves through it. Next runs the leave check of the
 * current page's kind, then the preparation of the following page's kind, then the show callback.
 * ShowKind prepares and shows, while Back only shows. Positions are indexes into the plan, and
 * checks and preparations are stored per kind, so pages of one kind share them.
 */
#include "uilogic/wizard/WizardPageOrder.h"

#include "platform/Error.h"
#include "session/ConvertType.h"

#include <utility>

namespace tabvane {

std::vector<TWizardPagePlan> WizardPagesOf(const TConvertTypeOptions& type) {
    const std::string& source = type.SourceType;
    const std::string& dest = type.DestType;
    // The summary page is planned with the destination type and the run page with the source type;
    // every shape ends with these two.
    const TWizardPagePlan summary{TWizardPageKind::Summary, dest, "Summary", "Summary", "Summary"};
    const TWizardPagePlan run{TWizardPageKind::Run, source, "Convert", "Convert", "Convert Data"};
    if (type.IsOneToOne()) {
        return {{TWizardPageKind::Source, source, "Source", "Source", "Open Source"},
                {TWizardPageKind::Destination, dest, "Dest", "Target", "Set Target"},
                summary,
                run};
    }
    if (type.IsNToOne()) {
        return {{TWizardPageKind::Source, source, "SourceSet", "Open Source", "Open Source Set"},
                {TWizardPageKind::Destination, dest, "Dest", "Target", "Set Target"},
                summary,
                run};
    }
    if (type.IsNToN()) {
        return {{TWizardPageKind::Source, source, "SourceSet", "Open Source", "Open Source Set"},
                {TWizardPageKind::Destination, dest, "DestSet", "Target", "Set Target Set"},
                {TWizardPageKind::ItemMap, "", "", "Map", "Map Items"},
                summary,
                run};
    }
    // This is reached only when the type fits none of the three shapes above.
    throw Error("There is no wizard for the convert type " + type.ConvertType + ".");
}

TWizardPageOrder::TWizardPageOrder(std::vector<TWizardPagePlan> pages, ShowPage show)
    : pages_(std::move(pages)), show_(std::move(show)) {}

int TWizardPageOrder::PositionOf(TWizardPageKind kind) const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].kind == kind) return static_cast<int>(i);
    }
    return -1;
}

void TWizardPageOrder::SetLeave(TWizardPageKind kind, Leave leave) { leaves_[kind] = std::move(leave); }

void TWizardPageOrder::SetPrepare(TWizardPageKind kind, Prepare prepare) {
    preparations_[kind] = std::move(prepare);
}

bool TWizardPageOrder::Next(int position) {
    // Example: with 4 pages, Next(3) on the last page and Next(-1) both return false, with no
    // check run.
    if (position < 0 || position + 1 >= static_cast<int>(pages_.size())) return false;
    const auto leave = leaves_.find(pages_[static_cast<std::size_t>(position)].kind);
    // A kind with no check, or with an empty one, counts as passed.
    if (leave != leaves_.end() && leave->second && !leave->second()) return false;
    PrepareAndShow(position + 1);
    return true;
}

void TWizardPageOrder::Back(int position) {
    // Position 0, or one past the end, does nothing; no check or preparation runs.
    if (HasBack(position) && position < static_cast<int>(pages_.size())) show_(position - 1);
}

void TWizardPageOrder::ShowKind(TWizardPageKind kind) {
    const int position = PositionOf(kind);
    if (position < 0) throw Error("The wizard has no page of that kind.");
    PrepareAndShow(position);
}

void TWizardPageOrder::PrepareAndShow(int position) {
    const auto prepare = preparations_.find(pages_[static_cast<std::size_t>(position)].kind);
    // An empty preparation is skipped; one that throws leaves show_ uncalled, so no page changes.
    if (prepare != preparations_.end() && prepare->second) prepare->second();
    show_(position);
}

}  // namespace tabvane
