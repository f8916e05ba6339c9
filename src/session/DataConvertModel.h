#pragma once

#include "factory/TypeRegistry.h"

#include <string>

namespace tabvane {

class IniSection;

// Base of every model of a conversion session (convert type, source and
// destination options and sets, item map, rows selection, miscellaneous
// options). A model writes its keys into one section of the session file
// (held in memory; the session writes the file once) and reads them back; SameAs tells whether two models of the same class
// hold the same settings. Errors of the file raise IoError; a malformed
// value raises Error naming it.
class TDataConvertModel : public TObject {
public:
    static constexpr const char* kClassName = "TDataConvertModel";

    virtual std::string ClassName() const = 0;
    virtual void SaveToFile(IniSection& section) const = 0;
    virtual void LoadFromFile(const IniSection& section) = 0;
    virtual bool SameAs(const TDataConvertModel& other) const = 0;
    // Called for every model after all models have read the file.
    virtual void AfterLoad() {}
    // "DataConvertModel class " + class name.
    virtual std::string GetDescription() const;
};

}  // namespace tabvane
