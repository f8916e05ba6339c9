/*
 * Provides the item maps of one-item and Similar Tables To 1 Table sessions. SameAs matches by
 * dynamic type alone, since neither map keeps any state of its own. The several-to-one map passes
 * selection to the source set, tells the destination where the item falls in the run, and plans
 * each item's texts from the chosen tables.
 */
#include "session/ItemMaps.h"

#include "platform/Error.h"
#include "session/ItemSourceSetOptions.h"

namespace tabvane {

bool T1To1ItemMapOptions::SameAs(const TDataConvertModel& other) const {
    return dynamic_cast<const T1To1ItemMapOptions*>(&other) != nullptr;
}

bool TNTo1ItemMapOptions::SameAs(const TDataConvertModel& other) const {
    return dynamic_cast<const TNTo1ItemMapOptions*>(&other) != nullptr;
}

void TNTo1ItemMapOptions::SelectItem(int index) {
    SourceSet().SelectItem(index);
    TDestOptions& dest = DestSet().Dest();
    dest.InSet = true;
    dest.IsFirstItem = index == 0;
    // With three chosen items, index 2 gives 2 + 1 == 3, so that item is the last one. A single
    // item is both first and last.
    dest.IsLastItem = index + 1 == ItemCount();
}

ItemTexts TNTo1ItemMapOptions::PlannedTexts(int index) const {
    auto* sourceSet = dynamic_cast<TNItemSourceSetOptions*>(&SourceSet());
    if (!sourceSet) throw Error("A Similar Tables To 1 Table map needs a source set of several items.");
    const std::vector<std::string> chosen = sourceSet->Choice().ChosenItems();
    if (index < 0 || index >= static_cast<int>(chosen.size())) {
        throw Error("TNTo1ItemMapOptions.PlannedTexts: no chosen table at index " + std::to_string(index) + ".");
    }
    return {sourceSet->SourceTextOf(chosen[static_cast<std::size_t>(index)]), DestSet().GetDestText()};
}

}  // namespace tabvane
