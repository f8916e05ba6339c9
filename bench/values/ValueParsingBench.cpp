// Values per second of the value parsing that runs once per field of every
// record: date conversion for DB2, date detection over a sample, number
// conversion; next to plain baselines (std::from_chars, a fixed-layout date
// read) measured in the same run.
#include "dialects/db2/DB2DateFormatParser.h"
#include "values/NumberFormatParser.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// Texts per benchmark; each loop indexes with i++ % kValues, so the texts repeat after 1024 calls
// and the index always stays in range.
constexpr std::size_t kValues = 1024;

std::vector<std::string> DateTexts(const char* layout) {
    // The fixed seed makes every run parse the same texts; the layout takes six integers in order:
    // year 2000–2099, month, day up to 28, hour, minute and second.
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kValues; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, layout, 2000 + static_cast<int>(random() % 100),
                      1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28),
                      static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                      static_cast<int>(random() % 60));
        texts.push_back(text);
    }
    return texts;
}

void ConvertDates(benchmark::State& state, const char* layout, const char* format) {
    TDB2DateFormatParser parser;
    const auto texts = DateTexts(layout);
    std::size_t i = 0;
    // One ConvertDateValue call per iteration, so items processed equals iterations.
    for (auto _ : state) benchmark::DoNotOptimize(parser.ConvertDateValue(texts[i++ % kValues], format));
    state.SetItemsProcessed(state.iterations());
}

void BM_Db2ConvertDate(benchmark::State& state) {
    ConvertDates(state, "%04d-%02d-%02d %02d:%02d:%02d", "YYYY-MM-DD HH24:MI:SS");
}
void BM_Db2ConvertIsoDateWithZone(benchmark::State& state) {
    ConvertDates(state, "%04d-%02d-%02dT%02d:%02d:%02d+01:00", "YYYY-MM-DDTHH24:MI:SSTZR");
}
void BM_Db2ConvertExcelSerial(benchmark::State& state) {
    TDB2DateFormatParser parser;
    std::vector<std::string> texts;
    // The texts run from "40000.4244444444" to "41023.4244444444", and all share the same
    // fractional part.
    for (std::size_t i = 0; i < kValues; ++i) texts.push_back(std::to_string(40000 + i) + ".4244444444");
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parser.ConvertDateValue(texts[i++ % kValues], "EXCEL DATETIME"));
    state.SetItemsProcessed(state.iterations());
}

// A sample of ten rows; items are sample values.
void DetectSample(benchmark::State& state, const char* layout) {
    TDB2DateFormatParser parser;
    const auto texts = DateTexts(layout);
    std::vector<std::vector<std::string>> rows;
    // Ten rows of a single column, from the first ten texts, so DetectColumnDateFormat is asked
    // about column 0 over ten values.
    for (std::size_t r = 0; r < 10; ++r) rows.push_back({texts[r]});
    for (auto _ : state) benchmark::DoNotOptimize(parser.DetectColumnDateFormat(rows, 0));
    // Each detection covers ten sample values, so items are iterations times ten.
    state.SetItemsProcessed(state.iterations() * 10);
}
void BM_DetectSample10_Position19(benchmark::State& state) { DetectSample(state, "%04d-%02d-%02d %02d:%02d:%02d"); }
// Same texts as the previous benchmark with " UTC" appended after the 19 characters of date and
// time.
void BM_DetectSample10_Position85(benchmark::State& state) { DetectSample(state, "%04d-%02d-%02d %02d:%02d:%02d UTC"); }

void ConvertNumbers(benchmark::State& state, const char* layout) {
    const TNumberFormatParser parser(".");
    std::vector<std::string> texts;
    std::mt19937 random(11);
    for (std::size_t i = 0; i < kValues; ++i) {
        char text[32];
        // With parts 12, 7 and 5, the normal layout gives "12007.05" and the decimal-comma layout
        // "12.007,05".
        std::snprintf(text, sizeof text, layout, static_cast<int>(random() % 1000), static_cast<int>(random() % 1000),
                      static_cast<int>(random() % 100));
        texts.push_back(text);
    }
    // The format is detected once, from the first text, and reused for every value, so only
    // conversion is timed; this relies on all texts sharing one layout.
    const TNumberFormat shape = parser.DetectNumberFormat(texts[0]);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parser.ConvertNumber(texts[i++ % kValues], shape, "DB"));
    state.SetItemsProcessed(state.iterations());
}
void BM_ConvertNumberNormal(benchmark::State& state) { ConvertNumbers(state, "%d%03d.%02d"); }
void BM_ConvertNumberDecimalComma(benchmark::State& state) { ConvertNumbers(state, "%d.%03d,%02d"); }

// Baselines.
void BM_BaselineFromChars(benchmark::State& state) {
    std::vector<std::string> texts;
    // Texts "1000.25" to "2023.25"; the from_chars result code is ignored, since every text
    // parses.
    for (std::size_t i = 0; i < kValues; ++i) texts.push_back(std::to_string(1000 + i) + ".25");
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ % kValues];
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BaselineFixedDateParse(benchmark::State& state) {
    const auto texts = DateTexts("%04d-%02d-%02d %02d:%02d:%02d");
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ % kValues];
        // Reads two digits at a fixed offset with no checks; for "2024-06-06 05:05:35", two(0) *
        // 100 + two(2) is 20 * 100 + 24 = 2024, and offsets 5, 8, 11, 14 and 17 give month to
        // second.
        auto two = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
        const int parts[6] = {two(0) * 100 + two(2), two(5), two(8), two(11), two(14), two(17)};
        benchmark::DoNotOptimize(parts);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Db2ConvertDate);
BENCHMARK(BM_Db2ConvertIsoDateWithZone);
BENCHMARK(BM_Db2ConvertExcelSerial);
BENCHMARK(BM_DetectSample10_Position19);
BENCHMARK(BM_DetectSample10_Position85);
BENCHMARK(BM_ConvertNumberNormal);
BENCHMARK(BM_ConvertNumberDecimalComma);
BENCHMARK(BM_BaselineFromChars);
BENCHMARK(BM_BaselineFixedDateParse);

}  // namespace
}  // namespace tabvane

BENCHMARK_MAIN();
