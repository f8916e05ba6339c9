#pragma once

#include "engine/ConvertStatus.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace tabvane {

class TConsole;

// One item of a run as its summary shows it.
struct ItemSummary {
    std::string name;
    std::string status;          // "Success", "Partly" or "Failed"
    int converted = 0;           // rows converted; not shown for a failed item
    int rejected = 0;            // rows that went to the bad file
    std::int64_t elapsedMs = 0;  // the item's time
    std::string badFile;         // empty when it rejected nothing
    RecordCounts counts;         // what became of its records
    int order = 0;               // its place in the summary
};

// What a person at a terminal sees of a command-line run: while an item
// converts, one live line (its name, rows done of the total when known,
// rows per second, elapsed time, time left when the total is known),
// redrawn at most every kRedrawMs; when it ends the line stays; at the end
// of the run a table of the items and where the log and the bad files
// are. Without a terminal nothing is drawn, so the record loop pays only
// one test per record. The console is borrowed. Time comes from
// SteadyMilliseconds (a test's clock when one is installed).
//
// Items that run at once each report on a lane of their own (one per
// thread that runs items; lane 0 without one): a live line per lane,
// drawn as one block, and a line that ends moves above the block. The
// summary lists the items in the order of their places (ReservePlaces),
// otherwise in the order they started. Calls may come from several threads.
class TRunProgressDisplay {
public:
    static constexpr std::int64_t kRedrawMs = 100;

    explicit TRunProgressDisplay(TConsole& console) : console_(console) {}

    // An item begins converting; total -1 when not known.
    void ItemStarted(const std::string& name, int total, int lane = 0);
    // Rows done so far (converted and rejected).
    void ItemProgress(int done, int lane = 0);
    // The item's record loop ended with these counts (total: the rows it
    // expected in the end).
    void ItemConverted(int converted, int rejected, int total, const std::string& badFile, int lane = 0);
    // The item's result. An item that failed before converting gets its
    // row here, under this name; for one whose record loop ended in an
    // error, rejected is the count of rows it had rejected by then.
    void ItemFinished(const std::string& name, const std::string& status, int rejected, int lane = 0);
    // What became of the records of the item that finished last on the lane.
    void ItemCounted(const RecordCounts& counts, int lane = 0);

    // Places for count items in the summary, after every item so far; the
    // first. The item a lane starts next takes the place given here.
    int ReservePlaces(int count);
    void TakePlace(int lane, int place);

    // Once the run ended (no lane reports any more).
    const std::vector<ItemSummary>& Items() const { return items_; }

    // The table of the items (what became of their records), the log
    // ("standard error" when logFile is empty) and the bad files; "No item
    // ran." when none did. Only on a terminal, unless a headline is given:
    // then, on any console, the headline and the rest below it.
    void ShowSummary(const std::string& logFile, const std::string& headline = {});

private:
    // What one lane shows.
    struct Lane {
        std::size_t row = 0;     // the row of its item in items_
        bool itemOpen = false;   // the row's item has not finished yet
        bool converting = false;
        int total = -1;
        int done = 0;
        std::int64_t startMs = 0;
        int place = -1;  // the place of its next item; -1: after every item so far
    };

    Lane& LaneOf(int lane);
    void AddRow(Lane& lane, const std::string& name);
    std::string LaneLine(const Lane& lane, bool ended) const;
    // The live lines; the lane's item ended when ended is given.
    void Draw(const Lane* ended = nullptr);

    TConsole& console_;
    std::mutex lock_;
    std::vector<ItemSummary> items_;
    std::vector<Lane> lanes_;
    int nextPlace_ = 0;
    std::int64_t lastDrawMs_ = 0;
};

}  // namespace tabvane
