#pragma once

#include "session/ItemMapOptions.h"

namespace tabvane {

// The item map of a one-item session (Table To Table, Query To Table):
// one item, nothing to select, nothing stored.
class T1To1ItemMapOptions : public TItemMapOptions {
public:
    static constexpr const char* kClassName = "T1To1ItemMapOptions";
    std::string ClassName() const override { return kClassName; }
    void SaveToFile(IniSection&) const override {}
    void LoadFromFile(const IniSection&) override {}
    bool SameAs(const TDataConvertModel& other) const override;
    void SelectItem(int index) override { (void)index; }
};

// The item map of a Similar Tables To 1 Table session: every chosen source
// table in turn goes into the one destination table, through one writer
// whose work begins with the first item and ends with the last.
class TNTo1ItemMapOptions : public TItemMapOptions {
public:
    static constexpr const char* kClassName = "TNTo1ItemMapOptions";
    std::string ClassName() const override { return kClassName; }
    void SaveToFile(IniSection&) const override {}
    void LoadFromFile(const IniSection&) override {}
    bool SameAs(const TDataConvertModel& other) const override;
    // The source set selects the item; the destination learns that it is
    // in a set and whether the item is its first or last.
    void SelectItem(int index) override;
    // The chosen table of the index, into the one destination table.
    ItemTexts PlannedTexts(int index) const override;
};

}  // namespace tabvane
