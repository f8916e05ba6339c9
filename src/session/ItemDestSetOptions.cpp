/*
 * Two destination sets. The one-item set saves and loads its destination directly. The N-item set
 * persists only its container and re-points one shared destination at each item through
 * ConfigureDest. Both get their destination from the factory by item type.
 */
#include "session/ItemDestSetOptions.h"

#include "platform/IniDocument.h"
#include "session/ConvertSessionObjectFactory.h"

namespace tabvane {

// ---- T1ItemDestSetOptions ----

T1ItemDestSetOptions::T1ItemDestSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType)
    : TDestSetOptions(itemType) {
    SetDest(factory.NewDestOptions(itemType));
}

void T1ItemDestSetOptions::SaveToFile(IniSection& section) const {
    Dest().SaveToFile(section);
}

void T1ItemDestSetOptions::LoadFromFile(const IniSection& section) {
    Dest().LoadFromFile(section);
    // Calling AfterLoad here is what fills the destination's structure at load time.
    Dest().AfterLoad();
}

bool T1ItemDestSetOptions::SameAs(const TDataConvertModel& other) const {
    const auto* set = dynamic_cast<const T1ItemDestSetOptions*>(&other);
    return set && Dest().SameAs(set->Dest());
}

// ---- TNItemDestSetOptions ----

TNItemDestSetOptions::TNItemDestSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType)
    : TDestSetOptions(itemType) {
    SetDest(factory.NewDestOptions(itemType));
    container_ = factory.NewDestSetContainOptions(itemType);
}

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

void TNItemDestSetOptions::SaveToFile(IniSection& section) const {
    container_->SaveToFile(section);
}

void TNItemDestSetOptions::LoadFromFile(const IniSection& section) {
    container_->LoadFromFile(section);
}

bool TNItemDestSetOptions::SameAs(const TDataConvertModel& other) const {
    const auto* set = dynamic_cast<const TNItemDestSetOptions*>(&other);
    // Only the containers are compared, since the shared destination is re-pointed per item and is
    // not saved.
    return set && container_->SameAs(*set->container_);
}

void TNItemDestSetOptions::ConfigureDest(const TReferableItems& names) {
    // The container must point the destination at the item before AfterLoad rereads its structure.
    container_->ConfigureDest(Dest(), names);
    Dest().AfterLoad();
}

}  // namespace tabvane
