#include "session/ItemMaps.h"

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
    dest.IsLastItem = index + 1 == ItemCount();
}

}  // namespace tabvane
