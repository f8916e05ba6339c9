#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tabvane {

class TConvertSession;

// The table each item of a session writes, lower case; "" for an item whose
// table cannot be named before it runs (it fails when it is configured, and
// says why then).
std::vector<std::string> TablesOfItems(TConvertSession& session);

// Units of a run that go at once (the items of a session, the sessions of a
// workspace) take turns at the tables they write: a unit starts only when
// no running unit writes one of its tables, since a Replace would empty a
// table under the other's load. A unit marked alone (its tables cannot all
// be named) runs with nothing beside it. Units are taken in their order,
// skipping those that must wait.
class TTableTurns {
public:
    struct Unit {
        std::set<std::string> tables;  // lower case
        bool alone = false;
    };

    explicit TTableTurns(std::vector<Unit> units);

    // The first unit not taken whose turn it is, waiting while every one
    // left must wait; -1 when none is left or stopped() says a stop came.
    int Take(const std::function<bool()>& stopped);
    // The unit's tables are free again.
    void Ended(int unit);

private:
    bool MayStart(const Unit& unit) const;

    std::mutex lock_;
    std::condition_variable unitEnded_;
    const std::vector<Unit> units_;
    std::vector<bool> taken_;
    std::multiset<std::string> tablesInUse_;
    int running_ = 0;
    bool aloneRunning_ = false;
};

}  // namespace tabvane
