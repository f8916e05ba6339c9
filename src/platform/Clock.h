#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tabvane {

using SystemTime = std::chrono::system_clock::time_point;

// The current time: the system clock, or the clock a test installed.
SystemTime Now();

// Milliseconds of a steady clock, for durations (never goes backwards);
// under a test's clock, the milliseconds of that clock.
std::int64_t SteadyMilliseconds();

// The local time of t as "yyyy-mm-dd hh:mm:ss:zzz" (zzz: milliseconds),
// the form of every log line's time stamp.
std::string LogTimestamp(SystemTime t);

// The broken-down local time of t.
struct LocalDateTime {
    int year, month, day, hour, minute, second, millisecond;
};
LocalDateTime ToLocalDateTime(SystemTime t);

// Replaces Now() for the life of the object (tests).
class ScopedClock {
public:
    explicit ScopedClock(std::function<SystemTime()> now);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::function<SystemTime()> previous_;
};

}  // namespace tabvane
