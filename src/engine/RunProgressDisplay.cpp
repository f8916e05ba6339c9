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
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void TRunProgressDisplay::ItemStarted(const std::string& name, int total) {
    items_.push_back(ItemSummary{name, "", 0, 0, 0, ""});
    itemOpen_ = true;
    converting_ = true;
    total_ = total;
    startMs_ = SteadyMilliseconds();
    lastDrawMs_ = startMs_;
    Draw(0, false);
}

void TRunProgressDisplay::ItemProgress(int done) {
    if (!console_.IsTerminal() || !converting_) return;
    const std::int64_t now = SteadyMilliseconds();
    if (now - lastDrawMs_ < kRedrawMs) return;
    lastDrawMs_ = now;
    Draw(done, false);
}

void TRunProgressDisplay::ItemConverted(int converted, int rejected, int total, const std::string& badFile) {
    if (!converting_) return;
    ItemSummary& item = items_.back();
    item.converted = converted;
    item.rejected = rejected;
    item.badFile = badFile;
    item.elapsedMs = SteadyMilliseconds() - startMs_;
    total_ = total;
    Draw(converted + rejected, true);
    console_.KeepStatus();
    converting_ = false;
}

void TRunProgressDisplay::ItemFinished(const std::string& name, const std::string& status, int rejected) {
    if (!itemOpen_) {
        items_.push_back(ItemSummary{name, "", 0, 0, 0, ""});
        startMs_ = SteadyMilliseconds();
    }
    ItemSummary& item = items_.back();
    item.status = status;
    if (converting_) {
        // The record loop ended in an error: the line stays as it was.
        item.rejected = rejected;
        item.elapsedMs = SteadyMilliseconds() - startMs_;
        console_.KeepStatus();
        converting_ = false;
    }
    itemOpen_ = false;
}

void TRunProgressDisplay::ItemCounted(const RecordCounts& counts) {
    if (!items_.empty()) items_.back().counts = counts;
}

void TRunProgressDisplay::Draw(int done, bool ended) {
    if (!console_.IsTerminal()) return;
    const std::int64_t elapsed = SteadyMilliseconds() - startMs_;
    std::string line = ShownName(items_.back().name, kNameWidth) + "  " + std::to_string(done);
    if (total_ >= 0) line += " / " + std::to_string(total_);
    line += " rows";
    if (total_ > 0) line += "  " + progress::PercentText(done, total_);
    if (elapsed > 0) line += "  " + std::to_string(std::llround(done * 1000.0 / elapsed)) + " rows/s";
    line += "  elapsed " + FormatDuration(elapsed);
    if (!ended && total_ > 0 && done > 0 && done < total_) {
        const double left = elapsed * (total_ - done) / static_cast<double>(done);
        line += "  left " + FormatDuration(static_cast<std::int64_t>(left));
    }
    console_.ShowStatus(line);
}

void TRunProgressDisplay::ShowSummary(const std::string& logFile, const std::string& headline) {
    if (!console_.IsTerminal() && headline.empty()) return;
    if (!headline.empty()) console_.WriteLine(headline);
    if (items_.empty()) {
        console_.WriteLine("No item ran.");
    } else {
        std::size_t nameWidth = 4;
        for (const ItemSummary& item : items_) {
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
        for (const ItemSummary& item : items_) {
            const RecordCounts& counts = item.counts;
            row(ShownName(item.name, kNameWidth), item.status, std::to_string(counts.read),
                std::to_string(counts.committed), std::to_string(counts.rejected), std::to_string(counts.lost),
                FormatDuration(item.elapsedMs));
        }
    }
    console_.WriteLine("Log: " + (logFile.empty() ? std::string("standard error") : logFile));
    std::vector<std::string> shown;
    for (const ItemSummary& item : items_) {
        if (item.badFile.empty() || std::find(shown.begin(), shown.end(), item.badFile) != shown.end()) continue;
        shown.push_back(item.badFile);
        console_.WriteLine("Bad file: " + item.badFile);
    }
}

}  // namespace tabvane
