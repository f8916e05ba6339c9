/*
 * Builds the run report's JSON text by hand and writes it to disk. Helper functions escape
 * strings, turn an empty text into null, give times as UTC with milliseconds, and give durations
 * as seconds with three decimals. RunReportJson composes the document from the report and one
 * object per item, and WriteRunReport writes that document through a temporary file that is
 * renamed over the target. RunReportPath chooses where the report goes.
 */
#include "app/RunReport.h"

#include "log/FileHelpers.h"
#include "platform/DateTimeDigits.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace tabvane {
namespace {

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        // Bytes of 0x80 and above would be negative as a signed char and would take the escape
        // branch. As unsigned they compare as large and are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': json += "\\\""; break;
            case '\\': json += "\\\\"; break;
            case '\n': json += "\\n"; break;
            case '\r': json += "\\r"; break;
            case '\t': json += "\\t"; break;
            default:
                if (byte < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

// A text, or null when it is empty.
std::string JsonText(const std::string& text) { return text.empty() ? "null" : JsonString(text); }

// gmtime_r fills a caller-owned struct, so lanes on other threads formatting times do not share a
// static buffer.
std::tm UtcOf(SystemTime t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return utc;
}

std::string JsonTime(SystemTime t) {
    const std::tm utc = UtcOf(t);
    // Only the sub-second part is kept, because the whole seconds come from the broken-down time.
    // For example, 1234567 ms since the epoch gives 567.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    std::string text = "\"";
    // struct tm counts years from 1900 and months from 0, so both are shifted back to calendar
    // numbers here.
    AppendDate(text, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    text += 'T';
    AppendTime(text, utc.tm_hour, utc.tm_min, utc.tm_sec);
    text += '.';
    AppendPadded(text, static_cast<int>(milliseconds), 3);
    return text + "Z\"";
}

// The duration is split at 1000 with a zero-padded remainder. For example, 12345 gives "12.345"
// and 7 gives "0.007".
std::string JsonSeconds(std::int64_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(milliseconds / 1000),
                  static_cast<long long>(milliseconds % 1000));
    return text;
}

std::string CountCheckJson(const std::optional<DestinationCount>& count) {
    if (!count) return "null";
    // found is null whenever a problem is recorded, because then no count was taken. matches is
    // still computed from the count.
    return "{\"table\": " + JsonString(count->table) + ", \"expected\": " + std::to_string(count->Expected()) +
           ", \"found\": " + (count->problem.empty() ? std::to_string(count->found) : "null") +
           ", \"matches\": " + (count->Matches() ? "true" : "false") + ", \"problem\": " + JsonText(count->problem) +
           "}";
}

// The run's single log file is repeated in every item, so each item can be read on its own.
std::string ItemJson(const RunReport::Item& item, const std::string& logFile) {
    const ItemResult& result = item.result;
    const RecordCounts& counts = result.counts;
    return "    {\n"
           "      \"session\": " + JsonString(item.session) + ",\n"
           "      \"kind\": " + JsonString(result.kind) + ",\n"
           "      \"source\": " + JsonString(result.source) + ",\n"
           "      \"destination\": " + JsonString(result.destination) + ",\n"
           "      \"write_mode\": " + JsonText(result.writeMode) + ",\n"
           "      \"status\": " + JsonString(result.status) + ",\n"
           "      \"read\": " + std::to_string(counts.read) + ",\n"
           "      \"committed\": " + std::to_string(counts.committed) + ",\n"
           "      \"rejected\": " + std::to_string(counts.rejected) + ",\n"
           "      \"lost\": " + std::to_string(counts.lost) + ",\n"
           "      \"bad_file\": " + JsonText(result.badFile) + ",\n"
           "      \"log_file\": " + JsonText(logFile) + ",\n"
           "      \"seconds\": " + JsonSeconds(result.elapsedMs) + ",\n"
           "      \"count_check\": " + CountCheckJson(result.countCheck) + "\n"
           "    }";
}

}  // namespace

std::string RunReportJson(const RunReport& report) {
    std::string items;
    for (const RunReport::Item& item : report.items) {
        // The first item gets only a newline and every later one a comma first, so the array never
        // ends with a trailing comma.
        items += (items.empty() ? "\n" : ",\n") + ItemJson(item, report.logFile);
    }
    return "{\n"
           "  \"program\": \"tabvane\",\n"
           "  \"version\": " + JsonString(report.version) + ",\n"
           "  \"started\": " + JsonTime(report.started) + ",\n"
           "  \"ended\": " + JsonTime(report.ended) + ",\n"
           "  \"exit_status\": " + std::to_string(report.exitStatus) + ",\n"
           "  \"stopped_by\": " + JsonText(report.stoppedBy) + ",\n"
           "  \"log_file\": " + JsonText(report.logFile) + ",\n"
           "  \"log_lines_lost\": " + std::to_string(report.logLinesLost) + ",\n"
           "  \"items\": [" + items + (items.empty() ? "]\n" : "\n  ]\n") +
           "}";
}

void WriteRunReport(const RunReport& report, const std::string& path) {
    // The process id in the temporary name keeps two runs that write the same report path from
    // sharing one temporary file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    try {
        const std::string folder = ExtractFilePath(path);
        // A path without a folder part is relative to the working directory, so nothing is created
        // for it.
        if (!folder.empty()) ForceFolders(folder);
        WriteTextFile(RunReportJson(report), temporary);
        // rename replaces an existing report in one step, so a reader sees either the old file or
        // the new one.
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            throw IoError("Cannot rename \"" + temporary + "\": " + SystemErrorText(errno));
        }
    } catch (const std::exception& error) {
        // Every failure, including the rename error thrown just above, removes the partial
        // temporary file and is rethrown naming the report path.
        std::remove(temporary.c_str());
        throw IoError("Cannot write the run report \"" + path + "\": " + error.what());
    }
}

std::string RunReportPath(const std::string& argument, const std::string& folder, SystemTime started) {
    // An explicit argument wins even when a folder is also configured.
    if (!argument.empty()) return argument;
    if (folder.empty()) return {};
    const LocalDateTime local = ToLocalDateTime(started);
    std::string name = "tabvane-";
    AppendCompactDate(name, local.year, local.month, local.day);
    name += '-';
    AppendCompactTime(name, local.hour, local.minute, local.second);
    name += "-" + std::to_string(::getpid()) + ".json";
    // folder is non-empty here, so back() is valid. "reports" and "reports/" both give exactly one
    // slash before the name.
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

}  // namespace tabvane
