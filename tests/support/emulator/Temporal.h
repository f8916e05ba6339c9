#pragma once

#include "access/Values.h"
#include "support/emulator/Dialect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabvane::test::emu {

// Dates and times as the emulators store them: canonical texts that sort
// and compare correctly as text ("2024-03-05", "10:11:12",
// "2024-03-05 10:11:12.123", "... +05:30" with an offset).
enum class TemporalKind { Date, Time, Timestamp, TimestampOffset };

enum class TemporalParse { Ok, Syntax, Range };

// Reads the string forms each server accepts for a date, time or
// timestamp target: ISO dates with a blank (both), "T" (SQL Server) or
// "-" with dotted time (DB2) before the time; USA "mm/dd/yyyy" (both),
// EUR "dd.mm.yyyy" (DB2), "m.d.yyyy" and "m-d-yyyy" (SQL Server, us_english),
// "yyyymmdd" (SQL Server); times "hh:mm[:ss[.f...]]", "hh.mm.ss" (DB2)
// with an optional AM/PM. A date target takes the date of a timestamp, a
// time target its time. SQL Server reads "" as 1900-01-01.
TemporalParse ParseTemporal(Dialect dialect, std::string_view text, TemporalKind target, SqlDateTime& value);

// The canonical text; fractionDigits 0..12 (digits past 9 are zeros).
std::string FormatTemporal(const SqlDateTime& value, TemporalKind kind, int fractionDigits);

// The fraction cut (truncate) or rounded to `digits` (0..9), carrying into
// the seconds, minutes, days. round also handles SQL Server's 1/300 second
// ticks when ticks300 is set.
SqlDateTime LimitFraction(const SqlDateTime& value, int digits, bool round, bool ticks300 = false);
// The value rounded to whole minutes (SQL Server smalldatetime).
SqlDateTime RoundToMinute(const SqlDateTime& value);

bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);

// The current local time (the platform clock, so tests can fix it).
SqlDateTime CurrentDateTime();

}  // namespace tabvane::test::emu
