#include "session/ItemSourceSetOptions.h"

#include "log/FileHelpers.h"
#include "platform/IniDocument.h"
#include "session/ConvertSessionObjectFactory.h"

namespace tabvane {
namespace {
constexpr char kSetTypeNToN[] = "SetTypeNToN";
}  // namespace

// ---- T1ItemSourceSetOptions ----

T1ItemSourceSetOptions::T1ItemSourceSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType)
    : TSourceSetOptions(itemType) {
    SetSource(factory.NewSourceOptions(itemType));
}

void T1ItemSourceSetOptions::SaveToFile(IniSection& section) const {
    Source().SaveToFile(section);
}

void T1ItemSourceSetOptions::LoadFromFile(const IniSection& section) {
    Source().LoadFromFile(section);
    Source().ReadSample();
}

bool T1ItemSourceSetOptions::SameAs(const TDataConvertModel& other) const {
    const auto* set = dynamic_cast<const T1ItemSourceSetOptions*>(&other);
    return set && Source().SameAs(set->Source());
}

// ---- TNItemSourceSetOptions ----

TNItemSourceSetOptions::TNItemSourceSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType,
                                               const std::string& setType)
    : TSourceSetOptions(itemType), setType_(setType) {
    SetSource(factory.NewSourceOptions(itemType));
    Source().SetType = setType_;
    choice_ = factory.NewSourceSetChoiceOptions(itemType);
}

TNItemSourceSetOptions::~TNItemSourceSetOptions() = default;

void TNItemSourceSetOptions::SaveToFile(IniSection& section) const {
    choice_->SaveToFile(section);
    Source().SaveToFile(section);
    // The source writes its own schema keys over the choice's: the
    // choice's are what the set converts.
    choice_->SaveToFile(section);
}

void TNItemSourceSetOptions::LoadFromFile(const IniSection& section) {
    choice_->LoadFromFile(section);
    // Older Tables To Tables files have no column settings of their own:
    // the source keeps its defaults.
    if (setType_ != kSetTypeNToN || section.ReadValue("MapColumns").has_value()) {
        Source().LoadFromFile(section);
    }
    choice_->FirstItemName();  // says so when nothing is chosen
    choice_->ConfigureSource(Source(), 0);
    Source().ReadSample();
}

bool TNItemSourceSetOptions::SameAs(const TDataConvertModel& other) const {
    const auto* set = dynamic_cast<const TNItemSourceSetOptions*>(&other);
    // The source's table and schema only say which item was selected last;
    // the choice holds the set's own. Its column settings count.
    return set && choice_->SameAs(*set->choice_) && Source().TSourceOptions::SameAs(set->Source());
}

void TNItemSourceSetOptions::SelectItem(int index) {
    choice_->ConfigureSource(Source(), index);
    if (setType_ == kSetTypeNToN) Source().ClearIfNotMapped();
    Source().ReadSample();
}

}  // namespace tabvane
