#pragma once

#include <string>

// The one writer of date and time digits: value texts, the texts of dates
// read from a database, the time stamps of log lines and reports, elapsed
// times and the dates in file names all come from here.
// Each function appends to out. A number is written as printf's "%0Nd"
// writes it: zero-padded to its width, a negative number with its sign
// inside the width ("-005"), a number wider than its width with all its
// digits ("12345"). Values of the usual ranges never go through printf:
// these run for every date of every row read.
namespace tabvane {

void AppendPadded(std::string& out, int number, int width);

// "yyyy-mm-dd".
void AppendDate(std::string& out, int year, int month, int day);

// "hh:mm:ss".
void AppendTime(std::string& out, int hour, int minute, int second);

// "yyyymmdd" and "hhmmss", as file names carry them.
void AppendCompactDate(std::string& out, int year, int month, int day);
void AppendCompactTime(std::string& out, int hour, int minute, int second);

// The first digits (0-9) of a second's nanoseconds written as nine digits:
// 5,000,000 with 3 digits is "005". No separator is written.
void AppendFractionDigits(std::string& out, int nanosecond, int digits);

}  // namespace tabvane
