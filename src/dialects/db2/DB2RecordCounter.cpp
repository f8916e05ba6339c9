/*
 * Runs single-value queries on the borrowed connection: the server's version, kept once read, and
 * a count around a wrapped statement.
 */
#include "dialects/db2/DB2RecordCounter.h"

#include "platform/Error.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

// The first column of the first row of the statement; none when the
// statement fails or returns no row.
std::optional<std::string> FirstValue(Query& query, const std::string& sql) {
    try {
        query.Close();
        query.SetSql(sql);
        query.Open();
        std::optional<std::string> value;
        // A result with no row or no column gives no value.
        if (!query.Eof() && query.FieldCount() > 0) value = query.AsText(0);
        query.Close();
        return value;
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

void TDB2RecordCounter::ReadVersion() {
    version_ = FirstValue(query_, "select VERSIONNUMBER from sysibm.sysversions").value_or("");
}

bool TDB2RecordCounter::IsVersion6() {
    // A failed read leaves the version empty, so the read is tried again on every call.
    if (version_.empty()) ReadVersion();
    return StartsWith(version_, "6");
}

std::int64_t TDB2RecordCounter::Count(const std::string& sql) {
    const std::string text = Trim(FirstValue(query_, "select count(1) from (" + sql + ")").value_or(""));
    std::int64_t count = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The count is trimmed and must be all digits: " 17 " gives 17, while "", "abc" or "12x" gives
    // -1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return -1;
    return count;
}

}  // namespace tabvane
