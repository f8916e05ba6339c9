#pragma once

#include "factory/AppSettings.h"

namespace tabvane::test {

// Sets one configured value (a member of AppSettings) for the life of the
// object, and puts the settings back afterwards.
template <typename T>
class ScopedSetting {
public:
    ScopedSetting(T AppSettings::*member, T value) : saved_(CurrentAppSettings()) {
        AppSettings settings = saved_;
        settings.*member = std::move(value);
        SetAppSettings(settings);
    }
    ~ScopedSetting() { SetAppSettings(saved_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    AppSettings saved_;
};

}  // namespace tabvane::test
