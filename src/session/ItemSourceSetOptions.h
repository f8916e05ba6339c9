#pragma once

#include "session/SchemaChoiceOptions.h"
#include "session/SourceSetOptions.h"

#include <memory>
#include <string>

namespace tabvane {

class TConvertSessionObjectFactory;

// The source set of a one-item session: one source options object of the
// item type, made by the factory.
class T1ItemSourceSetOptions : public TSourceSetOptions {
public:
    T1ItemSourceSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType);

    static constexpr const char* kClassName = "T1ItemSourceSetOptions";

    std::string ClassName() const override { return kClassName; }
    // The source's keys; loading reads the source's sample at once.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    void SelectItem(int index) override { (void)index; }
    int ItemCount() const override { return 1; }
    std::string GetSourceText() const override { return Source().GetSourceText(); }
};

// The source set of a several-item session: one source options object
// that each item in turn re-points, and the choice of the items.
class TNItemSourceSetOptions : public TSourceSetOptions {
public:
    // setType: "SetTypeNTo1" (several sources into one table) or
    // "SetTypeNToN" (each source into a table of its own).
    TNItemSourceSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType,
                           const std::string& setType);
    ~TNItemSourceSetOptions() override;

    static constexpr const char* kClassName = "TNItemSourceSetOptions";

    std::string ClassName() const override { return kClassName; }
    // The choice's keys, then the source's; the choice's schema keys are
    // written once more after the source's, so that the schema read back
    // is the one the tables were chosen from.
    void SaveToFile(IniSection& section) const override;
    // The choice, then the source (an "SetTypeNToN" set reads the source
    // only from files that hold "MapColumns="); the source is then pointed
    // at the first chosen item and reads its sample. Error when nothing is
    // chosen.
    void LoadFromFile(const IniSection& section) override;
    // The same choice, and the same column settings of the source.
    bool SameAs(const TDataConvertModel& other) const override;
    // Points the source at the item and reads its sample; in an
    // "SetTypeNToN" set an unmapped column selection is cleared first.
    void SelectItem(int index) override;
    int ItemCount() const override { return choice_->ChosenCount(); }
    std::string GetSourceText() const override { return choice_->GetSourceText(); }
    // The text the source names itself by once pointed at the chosen item.
    std::string SourceTextOf(const std::string& item) const { return choice_->SourceTextOf(item); }
    int IndexOfItem(const std::string& name) const { return choice_->IndexOfItem(name); }
    std::string DestNameFor(const std::string& name) const { return choice_->DestNameFor(name); }
    void ItemsFinished(const std::vector<std::string>& names) override { choice_->ItemsFinished(names); }

    const std::string& SetType() const { return setType_; }
    TSourceSetChoiceOptions& Choice() { return *choice_; }

private:
    std::string setType_;
    std::unique_ptr<TSourceSetChoiceOptions> choice_;
};

}  // namespace tabvane
