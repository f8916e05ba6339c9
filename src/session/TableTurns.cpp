/*
 * Names the table each item of a session writes, and hands units turns so that no two running
 * units write the same table. Take and Ended share one mutex guarding the taken flags, the
 * multiset of tables in use, the running count and the alone flag. Each index that Take returns
 * needs exactly one Ended call, or its tables stay blocked for the rest of the run.
 */
#include "session/TableTurns.h"

#include "log/Logger.h"
#include "platform/Text.h"
#include "session/ConvertSession.h"
#include "session/NToNItemMapOptions.h"

#include <chrono>

namespace tabvane {

std::vector<std::string> TablesOfItems(TConvertSession& session) {
    std::vector<std::string> tables;
    // With an N-to-N map, each item's planned table is asked for. Without one, only a single-item
    // session can name its table, and every other item gets "".
    const auto* map = dynamic_cast<const TNToNItemMapOptions*>(&session.ItemMap());
    for (int i = 0; i < session.ItemCount(); ++i) {
        std::string table;
        try {
            if (map) {
                table = map->PlannedDestName(i);
            } else if (session.ItemCount() == 1) {
                table = session.DestItemName();
            }
        } catch (const std::exception& error) {
            // The failure is only logged and the item gets "", so the list still holds exactly one
            // entry per item.
            GetGlobalLogger().Debug("The table of item " + std::to_string(i) + " is not known: " + error.what());
        }
        tables.push_back(LowerCase(table));
    }
    return tables;
}

TTableTurns::TTableTurns(std::vector<Unit> units) : units_(std::move(units)), taken_(units_.size(), false) {}

bool TTableTurns::MayStart(const Unit& unit) const {
    // An alone unit waits until nothing runs, and while it runs nothing else may start.
    if (aloneRunning_ || (unit.alone && running_ > 0)) return false;
    if (unit.alone) return true;
    for (const std::string& table : unit.tables) {
        if (tablesInUse_.count(table) > 0) return false;
    }
    return true;
}

int TTableTurns::Take(const std::function<bool()>& stopped) {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        if (stopped()) return -1;
        bool left = false;
        for (std::size_t i = 0; i < units_.size(); ++i) {
            if (taken_[i]) continue;
            left = true;
            const Unit& unit = units_[i];
            if (!MayStart(unit)) continue;
            taken_[i] = true;
            ++running_;
            // A plain assignment is enough, because a unit that is not alone only starts when no
            // alone unit runs, and the flag is already false then.
            aloneRunning_ = unit.alone;
            if (!unit.alone) tablesInUse_.insert(unit.tables.begin(), unit.tables.end());
            return static_cast<int>(i);
        }
        if (!left) return -1;
        // Every unit left waits for a table in use; a stop is seen within a
        // moment as well.
        unitEnded_.wait_for(guard, std::chrono::milliseconds(100));
    }
}

void TTableTurns::Ended(int index) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        const Unit& unit = units_[static_cast<std::size_t>(index)];
        --running_;
        if (unit.alone) {
            aloneRunning_ = false;
        } else {
            for (const std::string& table : unit.tables) {
                // Erasing through an iterator removes one occurrence of the table from the
                // multiset.
                if (const auto used = tablesInUse_.find(table); used != tablesInUse_.end()) tablesInUse_.erase(used);
            }
        }
    }
    // Notifying after the lock is released wakes the waiting Take calls, which then scan again
    // from the first unit.
    unitEnded_.notify_all();
}

}  // namespace tabvane
