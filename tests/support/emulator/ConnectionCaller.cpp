/*
 * Lets only one thread call into a connection at a time: the first Call stores its thread id
 * atomically, nested Calls on that same thread pass through, and only the outermost Call clears
 * the id.
 */
#include "support/emulator/ConnectionCaller.h"

#include "platform/Error.h"

namespace tabvane::test::emu {

ConnectionCaller::Call::Call(ConnectionCaller& caller) : caller_(caller) {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    if (caller_.thread_.compare_exchange_strong(expected, self)) {
        outermost_ = true;
        return;
    }
    // A nested call on the owning thread is not outermost, so its destructor leaves the id in
    // place.
    if (expected == self) return;
    throw Error(caller_.connectionName_ + " was called from a second thread while a call of another thread ran on it; " +
                "a connection takes one thread's calls at a time.");
}

ConnectionCaller::Call::~Call() {
    if (outermost_) caller_.thread_.store(std::thread::id{});
}

}  // namespace tabvane::test::emu
