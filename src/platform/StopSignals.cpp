#include "platform/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace tabvane {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

// Lock-free, so that a signal handler may set it.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previous[kSignalCount];
// On a terminal the notice starts a line of its own below the live status line.
bool onTerminal = false;

// The notice of a first signal, made without allocating (signal handler).
#define TABVANE_STOP_NOTICE(name) \
    "\ntabvane: " name " received: the run stops after the record or statement in hand (a second signal ends it at once)\n"
const char* NoticeOf(int signal) {
    switch (signal) {
        case SIGINT: return TABVANE_STOP_NOTICE("SIGINT");
        case SIGTERM: return TABVANE_STOP_NOTICE("SIGTERM");
        default: return TABVANE_STOP_NOTICE("SIGHUP");
    }
}
#undef TABVANE_STOP_NOTICE

extern "C" void OnStopSignal(int signal) {
    int none = 0;
    if (received.compare_exchange_strong(none, signal)) {
        const int savedErrno = errno;
        const char* notice = NoticeOf(signal) + (onTerminal ? 0 : 1);
        (void)!::write(STDERR_FILENO, notice, std::strlen(notice));
        errno = savedErrno;
        return;
    }
    // A second signal: what the signal does by default, at once.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

StopSignals::StopSignals() {
    onTerminal = ::isatty(STDERR_FILENO) == 1;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Drivers' system calls go on as if no signal had come.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kStopSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int StopSignalReceived() { return received.load(std::memory_order_relaxed); }

void RequestStop(int signal) {
    int none = 0;
    received.compare_exchange_strong(none, signal);
}

void ClearStopSignal() { received.store(0); }

void BlockStopSignalsOnThisThread() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kStopSignals) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace tabvane
