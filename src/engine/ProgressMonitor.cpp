/*
 * Computes the repaint step and the texts a progress display shows, from a position, a total (0 or
 * less when unknown) and the elapsed time.
 */
#include "engine/ProgressMonitor.h"

#include "engine/Outputer.h"

#include <cstdio>

namespace tabvane::progress {

int StepForTotal(int total) {
    if (total < 100) return 1;
    // This is the ceiling of total / 100: 250 records give a step of 3.
    if (total <= 10000) return (total + 99) / 100;
    return 100;
}

std::string PercentText(int position, int total) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %%", total > 0 ? position * 100.0 / total : 0.0);
    return text;
}

std::string StatusText(int position, int total, const std::string& unitWord, std::int64_t elapsedMs) {
    const std::string totalText = total > 0 ? std::to_string(total) : "> " + std::to_string(position);
    std::int64_t remaining = 0;
    if (position != 0 && total > 0) {
        // Remaining is extrapolated from the rate so far: 25 of 100 done in 10000 ms gives 40000 −
        // 10000 = 30000 ms; with nothing done or no total it stays 0.
        remaining = static_cast<std::int64_t>(elapsedMs / (static_cast<double>(position) / total)) - elapsedMs;
    }
    return std::to_string(position) + " " + unitWord + " / " + totalText + " " + unitWord +
           "    Elapsed: " + FormatDuration(elapsedMs) + "    Remaining: " + FormatDuration(remaining);
}

}  // namespace tabvane::progress
