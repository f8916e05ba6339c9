#pragma once

#include <optional>
#include <string>

// What a column's default value is, as the table definition mapping and the
// table creators read it: a constant, the server's clock, or a call of a
// function that has no meaning in another database.
namespace tabvane {

// The clock a default reads.
enum class ClockValue { None, Timestamp, Date, Time };

// True for a call of a function: a name followed by its arguments in
// parentheses ("getdate()", "newid()", "nextval('s'::regclass)"), blanks
// around it ignored.
bool IsFunctionCall(const std::string& value);

// The clock a source's default reads: getdate(), sysdatetime(), now(),
// current_timestamp (with or without parentheses) and the like read the
// date and time; current_date and curdate() the date; current_time and
// curtime() the time of day. Letter case is ignored. None for anything
// else, UTC clocks included (getutcdate(): no database's register gives
// it).
ClockValue ClockOf(const std::string& value);

// The SQL standard's register of a clock: "CURRENT_TIMESTAMP",
// "CURRENT_DATE", "CURRENT_TIME"; "" for None.
std::string ClockRegister(ClockValue clock);

// The date or date and time of a constant default in the ISO form the
// databases take: "yyyy-mm-dd" for a date column, "yyyy-mm-dd hh:mm:ss"
// (with its fraction, if any) otherwise. Reads "yyyy-mm-dd" and
// "yyyymmdd", each optionally followed by a blank or "T" and "hh:mm" with
// seconds and a fraction. None for any other text or an impossible date.
std::optional<std::string> IsoDateTimeText(const std::string& value, bool dateOnly);

}  // namespace tabvane
