#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace tabvane::test {

// A clock standing at 20 July 2024 12:00:00.000 local time, for code
// that reads the current time.
inline ScopedClock FixedClock() {
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 6;
    local.tm_mday = 20;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
    return ScopedClock([time] { return time; });
}

}  // namespace tabvane::test
