/*
 * Runs the emulator's TIMESTAMP_FORMAT on one value and fills a Db2ReadResult, turning any thrown
 * std::exception into its message.
 */
#include "Db2TimestampReader.h"

#include "platform/Text.h"
#include "support/emulator/TimestampFormat.h"

#include <exception>

namespace tabvane::test {

Db2ReadResult ReadDb2Timestamp(std::string_view value, std::string_view format) {
    Db2ReadResult result;
    SqlDateTime read;
    try {
        read = emu::TimestampFormat(value, format);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    const std::string upper = UpperCase(std::string(format));
    // Substring checks on the upper-cased format decide which parts to keep: "YY" also covers YYYY
    // and "MON" covers month names, and without them the year becomes 1900 and the month 1.
    const bool hasYear = upper.find("YY") != std::string::npos;
    const bool hasMonth = upper.find("MM") != std::string::npos || upper.find("MON") != std::string::npos;
    result.ok = true;
    result.value = {hasYear ? read.year : 1900, hasMonth ? read.month : 1, read.day, read.hour, read.minute,
                    read.second, static_cast<int>(read.nanosecond)};
    return result;
}

}  // namespace tabvane::test
