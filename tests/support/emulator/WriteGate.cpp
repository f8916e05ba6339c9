/*
 * Hold, WaitForArrival, Arrived and Release share two flags under one mutex and wake one another
 * through one condition variable. No shown code resets either flag, so after Release every later
 * Hold returns at once.
 */
#include "support/emulator/WriteGate.h"

namespace tabvane::test {

void WriteGate::Hold() {
    std::unique_lock<std::mutex> guard(lock_);
    arrived_ = true;
    changed_.notify_all();
    // The predicate guards against spurious wakeups, and the wait still ends after kLongestHold
    // without a Release.
    changed_.wait_for(guard, kLongestHold, [this] { return released_; });
}

bool WriteGate::WaitForArrival(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, timeout, [this] { return arrived_; });
}

bool WriteGate::Arrived() {
    const std::lock_guard<std::mutex> guard(lock_);
    return arrived_;
}

void WriteGate::Release() {
    const std::lock_guard<std::mutex> guard(lock_);
    released_ = true;
    changed_.notify_all();
}

}  // namespace tabvane::test
