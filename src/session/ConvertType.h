#pragma once

#include "session/DataConvertModel.h"

#include <memory>
#include <string>

namespace tabvane {

class IniDocument;

// The convert type of a session: what is read and what is written
// ("TableToTable": source type "Table", destination type "Table").
class TConvertTypeOptions : public TDataConvertModel {
public:
    TConvertTypeOptions() = default;
    TConvertTypeOptions(std::string convertType, std::string sourceType, std::string destType,
                        std::string sourceStoreType = {});

    std::string ConvertType;
    std::string SourceType;
    std::string DestType;
    std::string SourceStoreType;

    static constexpr const char* kClassName = "TConvertTypeOptions";

    std::string ClassName() const override { return kClassName; }
    // Keys "ConvertType", "SourceType", "DestType", "SourceStoreType".
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    // All four texts equal, with regard to letter case.
    bool SameAs(const TDataConvertModel& other) const override;

    // "ConvertType: %s, SourceType: %s, DestType: %s, SourceStoreType: %s".
    std::string Text() const;
    // A copy; an empty SourceType or DestType is filled from ConvertType.
    std::unique_ptr<TConvertTypeOptions> Copy() const;

    bool IsOneToOne() const;  // neither side a set
    bool IsNToOne() const;    // a set source, a single destination
    bool IsNToN() const;      // sets on both sides
};

// Convert-type rules on names, with regard to letter case.
bool IsSetType(const std::string& type);               // contains "Set"
std::string ItemTypeOf(const std::string& setType);     // "TableSet" → "Table"
std::string SourceTypeOf(const std::string& convertType);  // text before the first "To"
std::string DestTypeOf(const std::string& convertType);    // text after the first "To"
// The word for the items of a set source: "tables" for "TableSet".
std::string ItemsWord(const std::string& sourceType);
// A convert type with SourceType and DestType derived from the name.
std::unique_ptr<TConvertTypeOptions> NewConvertType(const std::string& convertType);
// The session section a file uses: the first of the sections "Load",
// "Unload", "Import", "Export", "Convert" (any letter case) it has; none
// gives "".
std::string DetectSessionSection(const IniDocument& document);
// The convert type written in a session file; none when the file has no
// known section or its SourceType or DestType is empty.
std::unique_ptr<TConvertTypeOptions> LoadConvertType(IniDocument& document);

}  // namespace tabvane
