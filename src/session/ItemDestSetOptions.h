#pragma once

#include "session/DestSetOptions.h"
#include "session/SchemaContainOptions.h"

#include <memory>
#include <string>

namespace tabvane {

class TConvertSessionObjectFactory;

// The destination set of a session with one destination table: one
// destination options object of the destination type, made by the
// factory.
class T1ItemDestSetOptions : public TDestSetOptions {
public:
    T1ItemDestSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType);

    static constexpr const char* kClassName = "T1ItemDestSetOptions";

    std::string ClassName() const override { return kClassName; }
    // The destination's keys; loading fills its structure from the
    // database at once.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    std::string GetDestText() const override { return Dest().GetDestText(); }
};

// The destination set of a Tables To Tables session: one destination
// options object re-pointed at each item's table, and the container that
// says which schema receives the tables and with which load type.
class TNItemDestSetOptions : public TDestSetOptions {
public:
    TNItemDestSetOptions(TConvertSessionObjectFactory& factory, const std::string& itemType);
    ~TNItemDestSetOptions() override;

    static constexpr const char* kClassName = "TNItemDestSetOptions";

    std::string ClassName() const override { return kClassName; }
    // The container's keys only.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    void AfterLoad() override { container_->AfterLoad(); }
    // The container points the destination at the item's table, whose
    // structure is then read again.
    void ConfigureDest(const TReferableItems& names) override;
    std::string GetDestText() const override { return container_->GetDestText(); }
    // The text the destination names itself by once pointed at the item
    // of the name.
    std::string DestTextOf(const std::string& name) const { return container_->DestTextOf(name); }

    TDestSetContainOptions& Container() { return *container_; }

private:
    std::unique_ptr<TDestSetContainOptions> container_;
};

}  // namespace tabvane
