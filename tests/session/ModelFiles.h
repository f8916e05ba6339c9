#pragma once

#include "platform/IniDocument.h"
#include "session/DataConvertModel.h"

#include <string>

// A model written into or read from one section of a file the way a
// session does it: the file read once, edited in memory, written once.
namespace tabvane::test {

inline void SaveModel(const TDataConvertModel& model, const std::string& path, const std::string& section) {
    IniDocument document(path);
    IniSection part = document.Section(section);
    model.SaveToFile(part);
    document.Save();
}

inline void LoadModel(TDataConvertModel& model, const std::string& path, const std::string& section) {
    IniDocument document(path);
    model.LoadFromFile(document.Section(section));
}

}  // namespace tabvane::test
