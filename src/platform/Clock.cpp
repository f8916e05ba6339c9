/*
 * Now and SteadyMilliseconds read the real clocks unless a ScopedClock has put a function into one
 * shared slot; while one is there, both read that function. ToLocalDateTime breaks a time point
 * into local fields, and LogTimestamp formats them with the appenders from DateTimeDigits.
 * ScopedClock saves the slot's previous content and puts it back when it is destroyed, so nested
 * clocks must end in reverse order.
 */
#include "platform/Clock.h"

#include "platform/DateTimeDigits.h"

#include <ctime>

namespace tabvane {
namespace {

// A function-local static is built on first use, so it exists before any other static object's
// code can call Now.
std::function<SystemTime()>& ClockOverride() {
    static std::function<SystemTime()> override;
    return override;
}

}  // namespace

SystemTime Now() {
    if (ClockOverride()) return ClockOverride()();
    return std::chrono::system_clock::now();
}

std::int64_t SteadyMilliseconds() {
    // A test's clock drives durations too, so that they are exact.
    if (ClockOverride()) {
        // Under a test's clock the value is that clock's system-epoch time in milliseconds.
        // Differences between two readings are what matter.
        return std::chrono::duration_cast<std::chrono::milliseconds>(ClockOverride()().time_since_epoch()).count();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalDateTime ToLocalDateTime(SystemTime t) {
    const auto sinceEpoch = t.time_since_epoch();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    // duration_cast truncates toward zero, so before the epoch the remainder is negative. For -1.5
    // s, seconds is -1 and the remainder -500, which becomes 500 and -2 s.
    if (milliseconds < 0) {
        milliseconds += 1000;
        seconds -= std::chrono::seconds(1);
    }
    const std::time_t time = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    ::localtime_r(&time, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(milliseconds)};
}

std::string LogTimestamp(SystemTime t) {
    const LocalDateTime local = ToLocalDateTime(t);
    std::string text;
    // The stamp has 23 characters. The milliseconds follow a ':' rather than a '.'.
    text.reserve(24);
    AppendDate(text, local.year, local.month, local.day);
    text += ' ';
    AppendTime(text, local.hour, local.minute, local.second);
    text += ':';
    AppendPadded(text, local.millisecond, 3);
    return text;
}

// The installed function is saved before it is replaced, and the destructor moves it back.
ScopedClock::ScopedClock(std::function<SystemTime()> now) : previous_(ClockOverride()) {
    ClockOverride() = std::move(now);
}

ScopedClock::~ScopedClock() { ClockOverride() = std::move(previous_); }

}  // namespace tabvane
