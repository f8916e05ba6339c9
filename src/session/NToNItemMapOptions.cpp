/*
 * Implements the Tables To Tables item map. Items lists every source table with its destination,
 * and the two column models made by the factory are handed that list. The column models are kept
 * pointed at the same source and destination sets as the map. Counting and selecting consider
 * selected items only, and GetOriginIndex translates their indexes into positions in Items.
 * Selecting an item points the source set at the chosen table, resolves or makes the destination
 * table, writes its name back into Items, and configures the destination set and field map.
 * AfterConvertItem runs after each converted item.
 */
#include "session/NToNItemMapOptions.h"

#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemSourceSetOptions.h"

#include <algorithm>

namespace tabvane {

TNToNItemMapOptions::TNToNItemMapOptions(TConvertSessionObjectFactory& factory,
                                         const TConvertTypeOptions& convertType)
    : sourceColumns_(factory.NewItemMapSourceColumnOptions(convertType.SourceType)),
      destColumns_(factory.NewItemMapDestColumnOptions(convertType.DestType)) {
    sourceColumns_->SetItems(Items);
    destColumns_->SetItems(Items);
}

TNToNItemMapOptions::~TNToNItemMapOptions() = default;

void TNToNItemMapOptions::SaveToFile(IniSection& section) const {
    sourceColumns_->SaveToFile(section);
    destColumns_->SaveToFile(section);
}

void TNToNItemMapOptions::LoadFromFile(const IniSection& section) {
    sourceColumns_->LoadFromFile(section);
    destColumns_->LoadFromFile(section);
}

bool TNToNItemMapOptions::SameAs(const TDataConvertModel& other) const {
    const auto* map = dynamic_cast<const TNToNItemMapOptions*>(&other);
    // The source column model takes no part in the comparison.
    return map && map->Items == Items && destColumns_->SameAs(*map->destColumns_);
}

void TNToNItemMapOptions::SetSourceSet(TSourceSetOptions& sourceSet) {
    TItemMapOptions::SetSourceSet(sourceSet);
    sourceColumns_->SetSourceSet(sourceSet);
    destColumns_->SetSourceSet(sourceSet);
}

void TNToNItemMapOptions::SetDestSet(TDestSetOptions& destSet) {
    TItemMapOptions::SetDestSet(destSet);
    sourceColumns_->SetDestSet(destSet);
    destColumns_->SetDestSet(destSet);
}

int TNToNItemMapOptions::ItemCount() const {
    const auto selected = [](const TItemMapItem& item) { return item.Selected; };
    return static_cast<int>(std::count_if(Items.begin(), Items.end(), selected));
}

int TNToNItemMapOptions::GetOriginIndex(int index) const {
    int selected = -1;
    for (std::size_t k = 0; k < Items.size(); ++k) {
        // Only selected items advance the counter. For Selected flags {false, true, true}, index 1
        // is reached at k = 2 (the counter goes to 0, then to 1), so 2 is returned.
        if (Items[k].Selected && ++selected == index) return static_cast<int>(k);
    }
    throw Error("TNToNItemMapOptions.GetOriginIndex(" + std::to_string(index) + ")");
}

std::string TNToNItemMapOptions::PlannedDestName(int index) const {
    const auto k = static_cast<std::size_t>(GetOriginIndex(index));
    const std::string destName = destColumns_->DestNameOf(static_cast<int>(k));
    if (!SameText(destName, kToBeCreated)) return destName;
    const auto* sourceSet = dynamic_cast<const TNItemSourceSetOptions*>(&SourceSet());
    // When the source set is not a several-item set, the "To Be Created" name itself is returned.
    return sourceSet ? sourceSet->DestNameFor(Items[k].SourceName) : destName;
}

ItemTexts TNToNItemMapOptions::PlannedTexts(int index) const {
    const auto* sourceSet = dynamic_cast<const TNItemSourceSetOptions*>(&SourceSet());
    const auto* destSet = dynamic_cast<const TNItemDestSetOptions*>(&DestSet());
    if (!sourceSet || !destSet) {
        throw Error("A Tables To Tables map needs source and destination sets of several items.");
    }
    const std::string& sourceName = Items[static_cast<std::size_t>(GetOriginIndex(index))].SourceName;
    return {sourceSet->SourceTextOf(sourceName), destSet->DestTextOf(PlannedDestName(index))};
}

void TNToNItemMapOptions::SelectItem(int index) {
    const auto k = static_cast<std::size_t>(GetOriginIndex(index));
    const std::string sourceName = Items[k].SourceName;
    std::string destName = destColumns_->DestNameOf(static_cast<int>(k));
    auto* sourceSet = dynamic_cast<TNItemSourceSetOptions*>(&SourceSet());
    if (!sourceSet) throw Error("A Tables To Tables map needs a source set of several items.");
    // Items follows display order, not the order of the choice, so the item's index among the
    // chosen tables is looked up by its name rather than taken from k.
    const int chosen = sourceSet->IndexOfItem(sourceName);
    if (chosen < 0) {
        throw Error("The table map names the source table " + sourceName +
                    ", which is not among the chosen tables. Choose the tables again.");
    }
    sourceSet->SelectItem(chosen);
    if (SameText(destName, kToBeCreated)) destName = sourceSet->DestNameFor(sourceName);
    // A table that could not be made fails the item, which stays "To Be
    // Created".
    destName = destColumns_->PrepareDestTable(destName);
    // The name is written back so that the map afterwards names the table that was actually used.
    Items[k].DestName = destName;
    DestSet().ConfigureDest({destName, sourceSet->Source().DestItemName});
    destColumns_->ApplyFieldsMap(sourceName);
}

void TNToNItemMapOptions::AfterConvertItem(int index) {
    (void)index;
    destColumns_->AfterConvertItem();
}

}  // namespace tabvane
