#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace tabvane {

// One job at a time on a thread of its own: a writer sends a batch to the
// database on it while its record loop converts the next batch. Start hands
// a job over; Wait waits for it and raises what it raised. The thread is
// made at the first Start and keeps the stop signals away (the loop's
// thread looks at them); the destructor waits for a running job.
class TWriteBehindThread {
public:
    TWriteBehindThread() = default;
    ~TWriteBehindThread();
    TWriteBehindThread(const TWriteBehindThread&) = delete;
    TWriteBehindThread& operator=(const TWriteBehindThread&) = delete;

    // Runs the job on the thread. The job started before must have been
    // waited for. Raises std::system_error, and takes nothing, when no
    // thread can be made.
    void Start(std::function<void()> job);
    // True from Start until Wait.
    bool Running() const { return started_; }
    // Waits for the job started last and raises what it raised; nothing
    // when none was started.
    void Wait();

private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;  // handed over, not yet taken by the thread
    bool done_ = false;          // the job taken last has ended
    bool ending_ = false;
    std::exception_ptr error_;
    bool started_ = false;  // the loop's own note: a job was started and not waited for
    std::thread thread_;
};

}  // namespace tabvane
