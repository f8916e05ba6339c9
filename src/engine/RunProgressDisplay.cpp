/*
 * Turns the item reports of a run into console output: a throttled live line per lane while items
 * convert, and a final table with the log and bad-file locations. Each report call takes lock_,
 * finds or creates its Lane with LaneOf, updates the lane and its ItemSummary row in items_, and
 * redraws through Draw and LaneLine. With one lane the line is redrawn in place; with several, the
 * live lines of converting lanes form a block, and each ended line is written above it.
 * ShowSummary sorts a copy of items_ by order, so rows follow reserved places or start order.
 */
#include "engine/RunProgressDisplay.h"

#include "engine/Outputer.h"
#include "engine/ProgressMonitor.h"
#include "log/Console.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace tabvane {
namespace {

constexpr std::size_t kNameWidth = 40;

// The name on one line (line breaks and runs of blanks as one blank), cut
// to width characters with "..." at the end.
std::string ShownName(const std::string& name, std::size_t width) {
    // Builds the one-line name: a blank is added only after a non-blank, so a run of blanks
    // becomes one space and no leading space appears.
    std::string flat;
    for (char c : name) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank) {
            flat += c;
        } else if (!flat.empty() && flat.back() != ' ') {
            flat += ' ';
        }
    }
    flat = Trim(flat);
    if (Utf8Length(flat) <= width) return flat;
    std::size_t bytes = 0;
    // Counts characters, not bytes. Each step passes one lead byte plus its continuation bytes
    // (10xxxxxx), so a multi-byte character is never cut. With width 40, a 50-character name keeps
    // 37 characters plus "...", 40 in all.
    for (std::size_t characters = 0; characters < width - 3 && bytes < flat.size(); ++characters) {
        ++bytes;
        while (bytes < flat.size() && (static_cast<unsigned char>(flat[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return flat.substr(0, bytes) + "...";
}

std::string PadRight(const std::string& text, std::size_t width) {
    const std::size_t length = Utf8Length(text);
    return length >= width ? text : text + std::string(width - length, ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    // Pads by bytes, which matches the width only for one-byte texts such as the counts it is
    // given.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

TRunProgressDisplay::Lane& TRunProgressDisplay::LaneOf(int lane) {
    // Negative lane numbers share lane 0. The vector grows to any lane number asked for, so Lane
    // references from earlier calls must not be kept across another LaneOf.
    const std::size_t index = lane < 0 ? 0 : static_cast<std::size_t>(lane);
    if (index >= lanes_.size()) lanes_.resize(index + 1);
    return lanes_[index];
}

void TRunProgressDisplay::AddRow(Lane& lane, const std::string& name) {
    ItemSummary row;
    row.name = name;
    // A reserved place is used once and then reset to -1, so the lane's later items take fresh
    // places after every item so far.
    row.order = lane.place >= 0 ? lane.place : nextPlace_++;
    lane.place = -1;
    lane.row = items_.size();
    items_.push_back(std::move(row));
}

int TRunProgressDisplay::ReservePlaces(int count) {
    const std::lock_guard<std::mutex> guard(lock_);
    const int first = nextPlace_;
    nextPlace_ += count;
    return first;
}

void TRunProgressDisplay::TakePlace(int lane, int place) {
    const std::lock_guard<std::mutex> guard(lock_);
    LaneOf(lane).place = place;
}

void TRunProgressDisplay::ItemStarted(const std::string& name, int total, int laneNumber) {
    const std::lock_guard<std::mutex> guard(lock_);
    Lane& lane = LaneOf(laneNumber);
    AddRow(lane, name);
    lane.itemOpen = true;
    lane.converting = true;
    lane.total = total;
    lane.done = 0;
    lane.startMs = SteadyMilliseconds();
    // Counts the start as a draw, so progress waits kRedrawMs after it before the line is drawn
    // again.
    lastDrawMs_ = lane.startMs;
    Draw();
}

void TRunProgressDisplay::ItemProgress(int done, int laneNumber) {
    // Tested before locking, so without a terminal each record costs this one call.
    if (!console_.IsTerminal()) return;
    const std::lock_guard<std::mutex> guard(lock_);
    Lane& lane = LaneOf(laneNumber);
    if (!lane.converting) return;
    lane.done = done;
    const std::int64_t now = SteadyMilliseconds();
    // One throttle is shared by all lanes: with the last draw at 1000 ms, a report at 1050 is
    // skipped and one at 1100 draws.
    if (now - lastDrawMs_ < kRedrawMs) return;
    lastDrawMs_ = now;
    Draw();
}

void TRunProgressDisplay::ItemConverted(int converted, int rejected, int total, const std::string& badFile,
                                        int laneNumber) {
    const std::lock_guard<std::mutex> guard(lock_);
    Lane& lane = LaneOf(laneNumber);
    // A lane that is not converting has no live line, so a late report changes nothing.
    if (!lane.converting) return;
    ItemSummary& item = items_[lane.row];
    item.converted = converted;
    item.rejected = rejected;
    item.badFile = badFile;
    item.elapsedMs = SteadyMilliseconds() - lane.startMs;
    lane.total = total;
    lane.done = converted + rejected;
    // Cleared before Draw, so the ended lane is written once as a finished line and left out of
    // the live block.
    lane.converting = false;
    Draw(&lane);
}

void TRunProgressDisplay::ItemFinished(const std::string& name, const std::string& status, int rejected,
                                       int laneNumber) {
    const std::lock_guard<std::mutex> guard(lock_);
    Lane& lane = LaneOf(laneNumber);
    // An item that never started converting gets its row now, with elapsedMs left at 0.
    if (!lane.itemOpen) {
        AddRow(lane, name);
        lane.startMs = SteadyMilliseconds();
    }
    ItemSummary& item = items_[lane.row];
    item.status = status;
    if (lane.converting) {
        // The record loop ended in an error: the line stays as it was.
        item.rejected = rejected;
        item.elapsedMs = SteadyMilliseconds() - lane.startMs;
        lane.converting = false;
        // A single lane keeps its last drawn line unchanged. Several lanes write the line above
        // the block instead, so the failed item does not stay in the live lines.
        if (lanes_.size() == 1) {
            console_.KeepStatus();
        } else {
            Draw(&lane);
        }
    }
    lane.itemOpen = false;
}

void TRunProgressDisplay::ItemCounted(const RecordCounts& counts, int laneNumber) {
    const std::lock_guard<std::mutex> guard(lock_);
    Lane& lane = LaneOf(laneNumber);
    // Guarded so counts reported before any row exists are dropped.
    if (lane.row < items_.size()) items_[lane.row].counts = counts;
}

std::string TRunProgressDisplay::LaneLine(const Lane& lane, bool ended) const {
    const std::int64_t elapsed = SteadyMilliseconds() - lane.startMs;
    const int done = lane.done;
    const int total = lane.total;
    std::string line = ShownName(items_[lane.row].name, kNameWidth) + "  " + std::to_string(done);
    if (total >= 0) line += " / " + std::to_string(total);
    line += " rows";
    if (total > 0) line += "  " + progress::PercentText(done, total);
    // Example: 500 rows in 10000 ms gives 50 rows/s.
    if (elapsed > 0) line += "  " + std::to_string(std::llround(done * 1000.0 / elapsed)) + " rows/s";
    line += "  elapsed " + FormatDuration(elapsed);
    if (!ended && total > 0 && done > 0 && done < total) {
        // The time left assumes the rate so far holds: with 500 of 2000 rows done after 10000 ms,
        // left = 10000 × 1500 / 500 = 30000 ms. It is omitted once the item ended or before any
        // row is done.
        const double left = elapsed * (total - done) / static_cast<double>(done);
        line += "  left " + FormatDuration(static_cast<std::int64_t>(left));
    }
    return line;
}

void TRunProgressDisplay::Draw(const Lane* ended) {
    if (!console_.IsTerminal()) return;
    if (lanes_.size() == 1) {
        // One item at a time: its line is redrawn in place and stays.
        console_.ShowStatus(LaneLine(lanes_.front(), ended != nullptr));
        if (ended) console_.KeepStatus();
        return;
    }
    std::vector<std::string> live;
    for (const Lane& lane : lanes_) {
        if (lane.converting) live.push_back(LaneLine(lane, false));
    }
    if (ended) console_.WriteLine(LaneLine(*ended, true));
    console_.ShowStatusLines(live);
}

void TRunProgressDisplay::ShowSummary(const std::string& logFile, const std::string& headline) {
    if (!console_.IsTerminal() && headline.empty()) return;
    if (!headline.empty()) console_.WriteLine(headline);
    const std::lock_guard<std::mutex> guard(lock_);
    // Sorted on a copy under the lock. stable_sort keeps the start order of items with equal order
    // values.
    std::vector<ItemSummary> items = items_;
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemSummary& a, const ItemSummary& b) { return a.order < b.order; });
    if (items.empty()) {
        console_.WriteLine("No item ran.");
    } else {
        // Starts at 4, the width of the "Item" heading.
        std::size_t nameWidth = 4;
        for (const ItemSummary& item : items) {
            nameWidth = std::max(nameWidth, Utf8Length(ShownName(item.name, kNameWidth)));
        }
        const auto row = [&](const std::string& name, const std::string& status, const std::string& read,
                             const std::string& committed, const std::string& rejected, const std::string& lost,
                             const std::string& time) {
            console_.WriteLine(PadRight(name, nameWidth) + "  " + PadRight(status, 7) + "  " + PadLeft(read, 9) + "  " +
                               PadLeft(committed, 9) + "  " + PadLeft(rejected, 8) + "  " + PadLeft(lost, 6) + "  " +
                               time);
        };
        row("Item", "Status", "Read", "Committed", "Rejected", "Lost", "Time");
        for (const ItemSummary& item : items) {
            const RecordCounts& counts = item.counts;
            row(ShownName(item.name, kNameWidth), item.status, std::to_string(counts.read),
                std::to_string(counts.committed), std::to_string(counts.rejected), std::to_string(counts.lost),
                FormatDuration(item.elapsedMs));
        }
    }
    console_.WriteLine("Log: " + (logFile.empty() ? std::string("standard error") : logFile));
    std::vector<std::string> shown;
    for (const ItemSummary& item : items) {
        // Several items may share a bad file; each file is listed once, in summary order.
        if (item.badFile.empty() || std::find(shown.begin(), shown.end(), item.badFile) != shown.end()) continue;
        shown.push_back(item.badFile);
        console_.WriteLine("Bad file: " + item.badFile);
    }
}

}  // namespace tabvane
