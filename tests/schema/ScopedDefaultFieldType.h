#pragma once

#include "support/ScopedSetting.h"

#include <string>

namespace tabvane::test {

// Sets the configured "DefaultFieldType" for the life of the object.
class ScopedDefaultFieldType : public ScopedSetting<std::string> {
public:
    explicit ScopedDefaultFieldType(const std::string& type)
        : ScopedSetting<std::string>(&AppSettings::defaultFieldType, type) {}
};

}  // namespace tabvane::test
