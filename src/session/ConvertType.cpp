/*
 * Splits convert-type names into source and destination types and stores a convert type in a
 * session file. Names are split on the first "To", and a side counts as a set when its type
 * contains "Set"; the three shape tests read only those two sides. TConvertTypeOptions writes and
 * reads its four texts under fixed keys of one section. LoadConvertType first finds which known
 * section a session file uses, then reads the type from that section.
 */
#include "session/ConvertType.h"

#include "log/FileHelpers.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"

namespace tabvane {

TConvertTypeOptions::TConvertTypeOptions(std::string convertType, std::string sourceType, std::string destType,
                                         std::string sourceStoreType)
    : ConvertType(std::move(convertType)),
      SourceType(std::move(sourceType)),
      DestType(std::move(destType)),
      SourceStoreType(std::move(sourceStoreType)) {}

void TConvertTypeOptions::SaveToFile(IniSection& section) const {
    section.WriteString("ConvertType", ConvertType);
    section.WriteString("SourceType", SourceType);
    section.WriteString("DestType", DestType);
    section.WriteString("SourceStoreType", SourceStoreType);
}

void TConvertTypeOptions::LoadFromFile(const IniSection& section) {
    ConvertType = section.ReadString("ConvertType");
    SourceType = section.ReadString("SourceType");
    DestType = section.ReadString("DestType");
    SourceStoreType = section.ReadString("SourceStoreType");
}

// dynamic_cast gives null when other is a different model class, so comparing with any other model
// yields false instead of failing.
bool TConvertTypeOptions::SameAs(const TDataConvertModel& other) const {
    const auto* type = dynamic_cast<const TConvertTypeOptions*>(&other);
    return type && type->ConvertType == ConvertType && type->SourceType == SourceType &&
           type->DestType == DestType && type->SourceStoreType == SourceStoreType;
}

std::string TConvertTypeOptions::Text() const {
    return "ConvertType: " + ConvertType + ", SourceType: " + SourceType + ", DestType: " + DestType +
           ", SourceStoreType: " + SourceStoreType;
}

// Only empty sides are derived, so sides that were set explicitly are kept even when they disagree
// with ConvertType. Example: ConvertType "TableSetToTable" with both sides empty gives SourceType
// "TableSet" and DestType "Table".
std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Copy() const {
    auto copy = std::make_unique<TConvertTypeOptions>(*this);
    if (copy->SourceType.empty()) copy->SourceType = SourceTypeOf(ConvertType);
    if (copy->DestType.empty()) copy->DestType = DestTypeOf(ConvertType);
    return copy;
}

// A single source with a set destination makes all three tests false.
bool TConvertTypeOptions::IsOneToOne() const { return !IsSetType(SourceType) && !IsSetType(DestType); }
bool TConvertTypeOptions::IsNToOne() const { return IsSetType(SourceType) && !IsSetType(DestType); }
bool TConvertTypeOptions::IsNToN() const { return IsSetType(SourceType) && IsSetType(DestType); }

bool IsSetType(const std::string& type) { return type.find("Set") != std::string::npos; }

std::string ItemTypeOf(const std::string& setType) {
    const auto set = setType.find("Set");
    return set == std::string::npos ? std::string() : setType.substr(0, set);
}

// For "TableSetToTable" the first "To" is at index 8, giving "TableSet"; DestTypeOf skips its two
// letters and starts at index 10, giving "Table". A name without "To" gives "" on both sides.
std::string SourceTypeOf(const std::string& convertType) {
    const auto to = convertType.find("To");
    return to == std::string::npos ? std::string() : convertType.substr(0, to);
}

std::string DestTypeOf(const std::string& convertType) {
    const auto to = convertType.find("To");
    return to == std::string::npos ? std::string() : convertType.substr(to + 2);
}

std::string ItemsWord(const std::string& sourceType) { return sourceType == "TableSet" ? "tables" : ""; }

std::unique_ptr<TConvertTypeOptions> NewConvertType(const std::string& convertType) {
    return std::make_unique<TConvertTypeOptions>(convertType, SourceTypeOf(convertType), DestTypeOf(convertType));
}

std::string DetectSessionSection(const IniDocument& document) {
    // A file holding several of these sections uses the first one in this list.
    for (const char* name : {"Load", "Unload", "Import", "Export", "Convert"}) {
        if (document.SectionExists(name)) return name;
    }
    return {};
}

std::unique_ptr<TConvertTypeOptions> LoadConvertType(IniDocument& document) {
    const std::string section = DetectSessionSection(document);
    if (section.empty()) return nullptr;
    auto type = std::make_unique<TConvertTypeOptions>();
    type->LoadFromFile(document.Section(section));
    // An empty side is rejected here rather than derived from ConvertType as Copy does.
    if (type->SourceType.empty() || type->DestType.empty()) return nullptr;
    return type;
}

}  // namespace tabvane
