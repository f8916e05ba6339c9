#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tabvane::test {

// Holds one statement of an emulated server back until the test lets it
// go, so that a test can act (press Stop, look at a window) while a run
// on another thread is known to be at that statement. The statement waits
// on its own thread; the test waits for it to arrive, then releases it.
// A statement is never held longer than kLongestHold, so a test that fails
// before releasing does not hang its run for ever.
class WriteGate {
public:
    static constexpr std::chrono::seconds kLongestHold{60};

    // On the statement's thread: notes the arrival, waits for Release.
    void Hold();
    // On the test's thread: true once a statement is held (or was); waits
    // at most timeout for it.
    bool WaitForArrival(std::chrono::milliseconds timeout);
    bool Arrived();
    // Lets the held statement (and any later one) run on.
    void Release();

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool arrived_ = false;
    bool released_ = false;
};

}  // namespace tabvane::test
