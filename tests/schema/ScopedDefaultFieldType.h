#pragma once

#include "factory/AppSettings.h"

#include <string>

namespace tabvane::test {

// Sets the configured "DefaultFieldType" for the life of the object.
class ScopedDefaultFieldType {
public:
    explicit ScopedDefaultFieldType(const std::string& type) : saved_(CurrentAppSettings()) {
        AppSettings settings = saved_;
        settings.defaultFieldType = type;
        SetAppSettings(settings);
    }
    ~ScopedDefaultFieldType() { SetAppSettings(saved_); }
    ScopedDefaultFieldType(const ScopedDefaultFieldType&) = delete;
    ScopedDefaultFieldType& operator=(const ScopedDefaultFieldType&) = delete;

private:
    AppSettings saved_;
};

}  // namespace tabvane::test
