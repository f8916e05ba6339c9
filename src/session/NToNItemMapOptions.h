#pragma once

#include "session/ConvertType.h"
#include "session/ItemMapColumnOptions.h"
#include "session/ItemMapOptions.h"
#include "session/MapStrings.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TConvertSessionObjectFactory;

// The item map of a Tables To Tables session: which source table goes to
// which destination table (the items, in display order; only selected
// items are converted) and how each source table's columns map to its
// destination's fields. A destination "To Be Created" is made from its
// source table when the item is selected.
class TNToNItemMapOptions : public TItemMapOptions {
public:
    // The column models come from the factory for the convert type's
    // source and destination types.
    TNToNItemMapOptions(TConvertSessionObjectFactory& factory, const TConvertTypeOptions& convertType);
    ~TNToNItemMapOptions() override;

    std::vector<TItemMapItem> Items;

    static constexpr const char* kClassName = "TNToNItemMapOptions";

    std::string ClassName() const override { return kClassName; }
    // The source columns' keys (none), then the destination columns'
    // ("TableMaps", "FieldsMaps").
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    // The same items in the same order and the same field maps.
    bool SameAs(const TDataConvertModel& other) const override;

    void SetSourceSet(TSourceSetOptions& sourceSet) override;
    void SetDestSet(TDestSetOptions& destSet) override;
    // The number of selected items.
    int ItemCount() const override;
    // Points both sets at the i-th selected item: the source table, its
    // destination table (made first when the schema lacks it; when it
    // cannot be made the Error names the table and the reason, and the item
    // stays "To Be Created"), and the columns' mapping.
    void SelectItem(int index) override;
    // The follow-up statements (indexes) of a table made for the item.
    void AfterConvertItem(int index) override;

    // The destination table the i-th selected item writes, as the item
    // names it, without making or selecting anything.
    std::string PlannedDestName(int index) const;
    // The item's source table and PlannedDestName in the destination's
    // schema (a table still to be made named as the item names it).
    ItemTexts PlannedTexts(int index) const override;

    // The position in Items of the i-th selected item; Error
    // "TNToNItemMapOptions.GetOriginIndex(<i>)" when there is none.
    int GetOriginIndex(int index) const;

    TItemMapSourceColumnOptions& SourceColumns() { return *sourceColumns_; }
    TItemMapDestColumnOptions& DestColumns() { return *destColumns_; }

private:
    std::unique_ptr<TItemMapSourceColumnOptions> sourceColumns_;
    std::unique_ptr<TItemMapDestColumnOptions> destColumns_;
};

}  // namespace tabvane
