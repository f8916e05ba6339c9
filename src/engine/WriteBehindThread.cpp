/*
 * Runs one handed-over job at a time on a single worker thread, made at the first Start. Start
 * stores the job under the mutex and signals. Serve takes the job, runs it without holding the
 * lock, then stores its exception and sets done_. Wait blocks until done_ is set and rethrows what
 * the job raised. started_ is read and written only by the caller's thread, so calls must
 * alternate Start, Wait, Start.
 */
#include "engine/WriteBehindThread.h"

#include "platform/Error.h"
#include "platform/StopSignals.h"

namespace tabvane {

TWriteBehindThread::~TWriteBehindThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that Serve, waking on the notify, sees it and returns when no job
        // is waiting.
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();  // after the job in hand
}

void TWriteBehindThread::Start(std::function<void()> job) {
    if (started_) throw Error("A batch is already being written behind the record loop.");
    if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        done_ = false;
        // Resetting done_ under the lock keeps Wait from seeing the end of the previous job as the
        // end of this one.
        error_ = nullptr;
    }
    started_ = true;
    changed_.notify_all();
}

void TWriteBehindThread::Wait() {
    if (!started_) return;
    started_ = false;
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
        error = std::exchange(error_, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

void TWriteBehindThread::Serve() {
    BlockStopSignalsOnThisThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || job_; });
        // When ending_ and a job are both set, the job still runs first.
        if (!job_) return;  // ending, nothing handed over
        std::function<void()> job = std::move(job_);
        job_ = nullptr;
        lock.unlock();
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        // The previous error is overwritten only here, after the job ends.
        error_ = error;
        done_ = true;
        changed_.notify_all();
    }
}

}  // namespace tabvane
