#include "session/ItemDestSetOptions.h"

#include "session/ConvertSessionObjectFactory.h"

namespace tabvane {

// ---- T1ItemDestSetOptions ----

T1ItemDestSetOptions::T1ItemDestSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType)
    : TDestSetOptions(itemType) {
    SetDest(factory.NewDestOptions(itemType));
}

void T1ItemDestSetOptions::SaveToFile(const std::string& fileName, const std::string& section) const {
    Dest().SaveToFile(fileName, section);
}

void T1ItemDestSetOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
    Dest().LoadFromFile(fileName, section);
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

void TNItemDestSetOptions::SaveToFile(const std::string& fileName, const std::string& section) const {
    container_->SaveToFile(fileName, section);
}

void TNItemDestSetOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
    container_->LoadFromFile(fileName, section);
}

bool TNItemDestSetOptions::SameAs(const TDataConvertModel& other) const {
    const auto* set = dynamic_cast<const TNItemDestSetOptions*>(&other);
    return set && container_->SameAs(*set->container_);
}

void TNItemDestSetOptions::ConfigureDest(const TReferableItems& names) {
    container_->ConfigureDest(Dest(), names);
    Dest().AfterLoad();
}

}  // namespace tabvane
