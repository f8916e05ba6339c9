/*
 * Serves as the single table of listed date formats for the value tests. The parser tests check
 * the parser's names after "Auto Detect" against it entry by entry, and parse each sample back to
 * its instant. The vector is built once and handed out by const reference, so every test sees the
 * same entries in the same order. Reordering or adding entries therefore changes what the parser's
 * name list must look like, and every sample must stay readable under its own name.
 */
#pragma once

#include "values/DateTimeValue.h"

#include <vector>

namespace tabvane::test {

// Every listed date format in detection order, with a value of its own
// that detection recognises as it, the instant that value stands for, and
// the format string DB2's TIMESTAMP_FORMAT is given for it.
struct DateFormatSample {
    // Lower-case token name as offered, such as "dd", "mon", "hh24", "fff" or "TZR"; capital
    // letters such as T, Z, AM, GMT, UTC and ISODate appear as written and are matched as such.
    const char* name;
    // Text in that format; zone offsets in the samples come both as "+0100" and as "+01:00".
    const char* sample;
    // Fields in the order year, month, day, hour, minute, second, nanosecond. A zone offset in the
    // sample does not shift the instant, a missing date reads as 1900-01-01 and a missing day as
    // 1. Fraction digits scale up to nanoseconds, so ".3" is 300000000 and ".1234567" is
    // 123456700.
    DateTimeValue instant;
    // Upper-cased name with every zone part (TZR, GMTTZR, Z, UTC) and the blank before it dropped.
    // The T between date and time becomes a blank, underscores become dashes, and n fraction
    // letters become FFn, so "fff" becomes FF3 and a single "f" becomes FF1.
    const char* db2Format;
};

// A function-local static, so the table is built on the first call, once even with concurrent
// first callers.
inline const std::vector<DateFormatSample>& DateFormatSamples() {
    // Two-digit years read in this century: "24" is 2024, and both "05.03.45" and "45/03/05" give
    // 2045. Twelve-hour entries add 12 for PM, so 02:11 PM is hour 14, and year-month entries take
    // the first of the month. Day-first samples use day 25, which no month-first reading accepts.
    // The three digits after the seconds in the "fff" entries are milliseconds, 345000000
    // nanoseconds.
    static const std::vector<DateFormatSample> samples = {
        {"dd/mon/yyyy:hh24:mi:ss TZR", "05/Mar/2024:10:11:12 +0100", {2024, 3, 5, 10, 11, 12, 0}, "DD/MON/YYYY:HH24:MI:SS"},
        {"mon dd yyyy hh:miAM", "Mar 05 2024 02:11PM", {2024, 3, 5, 14, 11, 0, 0}, "MON DD YYYY HH:MIAM"},
        {"mm/dd/yyyy", "03/05/2024", {2024, 3, 5, 0, 0, 0, 0}, "MM/DD/YYYY"},
        {"yyyy.mm.dd", "2024.03.05", {2024, 3, 5, 0, 0, 0, 0}, "YYYY.MM.DD"},
        {"dd/mm/yyyy", "25/03/2024", {2024, 3, 25, 0, 0, 0, 0}, "DD/MM/YYYY"},
        {"dd.mm.yyyy", "25.03.2024", {2024, 3, 25, 0, 0, 0, 0}, "DD.MM.YYYY"},
        {"dd-mm-yyyy", "25-03-2024", {2024, 3, 25, 0, 0, 0, 0}, "DD-MM-YYYY"},
        {"dd mon yyyy", "05 Mar 2024", {2024, 3, 5, 0, 0, 0, 0}, "DD MON YYYY"},
        {"mon dd, yyyy", "Mar 05, 2024", {2024, 3, 5, 0, 0, 0, 0}, "MON DD, YYYY"},
        {"hh24:mi:ss", "10:11:12", {1900, 1, 1, 10, 11, 12, 0}, "HH24:MI:SS"},
        {"mon dd yyyy hh:mi:ss:fffAM", "Mar 05 2024 02:11:12:345PM", {2024, 3, 5, 14, 11, 12, 345000000},
         "MON DD YYYY HH:MI:SS:FF3AM"},
        {"mm-dd-yyyy", "03-25-2024", {2024, 3, 25, 0, 0, 0, 0}, "MM-DD-YYYY"},
        {"yyyy/mm/dd", "2024/03/05", {2024, 3, 5, 0, 0, 0, 0}, "YYYY/MM/DD"},
        {"yyyymmdd", "20240305", {2024, 3, 5, 0, 0, 0, 0}, "YYYYMMDD"},
        {"yyyymmddhh24miss", "20240305101112", {2024, 3, 5, 10, 11, 12, 0}, "YYYYMMDDHH24MISS"},
        {"dd mon yyyy hh24:mi:ss:fff", "05 Mar 2024 10:11:12:345", {2024, 3, 5, 10, 11, 12, 345000000},
         "DD MON YYYY HH24:MI:SS:FF3"},
        {"hh24:mi:ss:fff", "10:11:12:345", {1900, 1, 1, 10, 11, 12, 345000000}, "HH24:MI:SS:FF3"},
        // DB2 takes HH24 and AM both for the hour and refuses the pair.
        {"hh24:mi:ss AM", "10:11:12 AM", {1900, 1, 1, 10, 11, 12, 0}, "HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ss", "2024-03-05 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi", "2024-03-05 10:11", {2024, 3, 5, 10, 11, 0, 0}, "YYYY-MM-DD HH24:MI"},
        {"yyyymmdd hh24:mi:ss", "20240305 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYYMMDD HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ss.f", "2024-03-05 10:11:12.3", {2024, 3, 5, 10, 11, 12, 300000000},
         "YYYY-MM-DD HH24:MI:SS.FF1"},
        {"yyyy-mm-dd hh24:mi:ss.ff", "2024-03-05 10:11:12.34", {2024, 3, 5, 10, 11, 12, 340000000},
         "YYYY-MM-DD HH24:MI:SS.FF2"},
        {"yyyy-mm-dd hh24:mi:ss.fff", "2024-03-05 10:11:12.345", {2024, 3, 5, 10, 11, 12, 345000000},
         "YYYY-MM-DD HH24:MI:SS.FF3"},
        {"yyyy-mm-ddThh24:mi:ss.fff", "2024-03-05T10:11:12.345", {2024, 3, 5, 10, 11, 12, 345000000},
         "YYYY-MM-DD HH24:MI:SS.FF3"},
        {"yyyy.mm.dd hh24:mi:ss.fff", "2024.03.05 10:11:12.345", {2024, 3, 5, 10, 11, 12, 345000000},
         "YYYY.MM.DD HH24:MI:SS.FF3"},
        {"yyyy mm dd hh24:mi:ss", "2024 03 05 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY MM DD HH24:MI:SS"},
        {"mm/dd/yy", "03/05/24", {2024, 3, 5, 0, 0, 0, 0}, "MM/DD/YY"},
        {"yy.mm.dd", "24.03.05", {2024, 3, 5, 0, 0, 0, 0}, "YY.MM.DD"},
        {"dd/mm/yy", "25/03/24", {2024, 3, 25, 0, 0, 0, 0}, "DD/MM/YY"},
        {"dd.mm.yy", "05.03.45", {2045, 3, 5, 0, 0, 0, 0}, "DD.MM.YY"},
        {"dd-mm-yy", "25-03-24", {2024, 3, 25, 0, 0, 0, 0}, "DD-MM-YY"},
        {"dd mon yy", "05 Mar 24", {2024, 3, 5, 0, 0, 0, 0}, "DD MON YY"},
        {"mon dd, yy", "Mar 05, 24", {2024, 3, 5, 0, 0, 0, 0}, "MON DD, YY"},
        {"mm-dd-yy", "03-25-24", {2024, 3, 25, 0, 0, 0, 0}, "MM-DD-YY"},
        {"yy/mm/dd", "45/03/05", {2045, 3, 5, 0, 0, 0, 0}, "YY/MM/DD"},
        {"yymmdd", "240305", {2024, 3, 5, 0, 0, 0, 0}, "YYMMDD"},
        {"yyyymm", "202403", {2024, 3, 1, 0, 0, 0, 0}, "YYYYMM"},
        {"yyyy-mm", "2024-03", {2024, 3, 1, 0, 0, 0, 0}, "YYYY-MM"},
        {"mm/dd/yy hh:mi:ss AM", "03/05/24 02:11:12 PM", {2024, 3, 5, 14, 11, 12, 0}, "MM/DD/YY HH:MI:SS AM"},
        {"yyyy-mm-dd", "2024-03-05", {2024, 3, 5, 0, 0, 0, 0}, "YYYY-MM-DD"},
        {"dd/mm/yyyy hh24:mi:ss", "25/03/2024 10:11:12", {2024, 3, 25, 10, 11, 12, 0}, "DD/MM/YYYY HH24:MI:SS"},
        {"mm.dd.yyyy hh24.mi.ss", "03.25.2024 10.11.12", {2024, 3, 25, 10, 11, 12, 0}, "MM.DD.YYYY HH24.MI.SS"},
        {"yyyy/mm/dd hh24:mi", "2024/03/05 10:11", {2024, 3, 5, 10, 11, 0, 0}, "YYYY/MM/DD HH24:MI"},
        {"dd/mm/yyyy hh24:mi", "25/03/2024 10:11", {2024, 3, 25, 10, 11, 0, 0}, "DD/MM/YYYY HH24:MI"},
        {"dd-mon-yy", "05-Mar-24", {2024, 3, 5, 0, 0, 0, 0}, "DD-MON-YY"},
        {"yyyy/mm/dd AM hh:mi:ss", "2024/03/05 PM 02:11:12", {2024, 3, 5, 14, 11, 12, 0}, "YYYY/MM/DD AM HH:MI:SS"},
        {"yyyy-mm-dd AM hh:mi:ss", "2024-03-05 AM 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD AM HH:MI:SS"},
        {"yyyy-mm-dd-hh24.mi.ss.ffffff", "2024-03-05-10.11.12.123456", {2024, 3, 5, 10, 11, 12, 123456000},
         "YYYY-MM-DD-HH24.MI.SS.FF6"},
        {"yyyy-mm-dd hh24:mi:ss.ffffff", "2024-03-05 10:11:12.123456", {2024, 3, 5, 10, 11, 12, 123456000},
         "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"yyyy-mm-dd hh24:mi:ss.fffffff", "2024-03-05 10:11:12.1234567", {2024, 3, 5, 10, 11, 12, 123456700},
         "YYYY-MM-DD HH24:MI:SS.FF7"},
        {"yyyy-mm-dd hh24:mi:ss.fffffffff", "2024-03-05 10:11:12.123456789", {2024, 3, 5, 10, 11, 12, 123456789},
         "YYYY-MM-DD HH24:MI:SS.FF9"},
        {"yyyy-mm-dd hh24:mi:ss.fffffff TZR", "2024-03-05 10:11:12.1234567 +01:00",
         {2024, 3, 5, 10, 11, 12, 123456700}, "YYYY-MM-DD HH24:MI:SS.FF7"},
        {"yyyy-mm-dd hh24:mi:ss.ffffffTZR", "2024-03-05 10:11:12.123456+01:00", {2024, 3, 5, 10, 11, 12, 123456000},
         "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"dy, dd mon yyyy", "Tue, 05 Mar 2024", {2024, 3, 5, 0, 0, 0, 0}, "DY, DD MON YYYY"},
        {"dy, dd mon yyyy hh24:mi:ss TZR", "Tue, 05 Mar 2024 10:11:12 +0100", {2024, 3, 5, 10, 11, 12, 0},
         "DY, DD MON YYYY HH24:MI:SS"},
        {"dy mon dd yyyy hh24:mi:ss GMTTZR", "Tue Mar 05 2024 10:11:12 GMT+0100", {2024, 3, 5, 10, 11, 12, 0},
         "DY MON DD YYYY HH24:MI:SS"},
        {"dy mon dd hh24:mi:ss TZR yyyy", "Tue Mar 05 10:11:12 +0100 2024", {2024, 3, 5, 10, 11, 12, 0},
         "DY MON DD HH24:MI:SS YYYY"},
        {"ISODate", "ISODate(\"2024-03-05T10:11:12.345+0100\")", {2024, 3, 5, 10, 11, 12, 345000000},
         "YYYY-MM-DD HH24:MI:SS.FF3"},
        {"yyyy-mm-dd hh24:mi:ssTZR", "2024-03-05 10:11:12+01:00", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ssZ", "2024-03-05 10:11:12Z", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-ddThh24:mi:ssZ", "2024-03-05T10:11:12Z", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-ddThh24:mi:ss.fffZ", "2024-03-05T10:11:12.345Z", {2024, 3, 5, 10, 11, 12, 345000000},
         "YYYY-MM-DD HH24:MI:SS.FF3"},
        {"yyyy-mm-ddThh24:mi:ss.ffffffZ", "2024-03-05T10:11:12.123456Z", {2024, 3, 5, 10, 11, 12, 123456000},
         "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"yyyy-mm-ddThh24:mi:ss.ffffff", "2024-03-05T10:11:12.123456", {2024, 3, 5, 10, 11, 12, 123456000},
         "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"yyyy-mm-ddThh24:mi:ss", "2024-03-05T10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-ddThh24:mi:ssTZR", "2024-03-05T10:11:12+01:00", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy-mm-ddThh24:mi:ss.fffTZR", "2024-03-05T10:11:12.345+01:00", {2024, 3, 5, 10, 11, 12, 345000000},
         "YYYY-MM-DD HH24:MI:SS.FF3"},
        {"dd.mm.yyyy.", "25.03.2024.", {2024, 3, 25, 0, 0, 0, 0}, "DD.MM.YYYY."},
        {"dd.mm.yyyy. hh24:mi:ss", "25.03.2024. 10:11:12", {2024, 3, 25, 10, 11, 12, 0}, "DD.MM.YYYY. HH24:MI:SS"},
        {"dd.mm.yyyy hh24:mi:ss", "25.03.2024 10:11:12", {2024, 3, 25, 10, 11, 12, 0}, "DD.MM.YYYY HH24:MI:SS"},
        {"yyyy/mm/dd hh24:mi:ss", "2024/03/05 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY/MM/DD HH24:MI:SS"},
        {"mm/dd/yy hh24:mi:ss", "03/05/24 14:11:12", {2024, 3, 5, 14, 11, 12, 0}, "MM/DD/YY HH24:MI:SS"},
        {"dd-mm-yy hh24:mi", "25-03-24 10:11", {2024, 3, 25, 10, 11, 0, 0}, "DD-MM-YY HH24:MI"},
        {"mm/dd/yyyy hh:mi:ss AM", "03/05/2024 02:11:12 PM", {2024, 3, 5, 14, 11, 12, 0}, "MM/DD/YYYY HH:MI:SS AM"},
        {"dd/mm/yyyy hh:mi:ss AM", "25/03/2024 02:11:12 PM", {2024, 3, 25, 14, 11, 12, 0}, "DD/MM/YYYY HH:MI:SS AM"},
        {"mm/dd/yy hh:mi AM", "03/05/24 02:11 PM", {2024, 3, 5, 14, 11, 0, 0}, "MM/DD/YY HH:MI AM"},
        {"dd/mm/yyyy hh24.mi", "25/03/2024 10.11", {2024, 3, 25, 10, 11, 0, 0}, "DD/MM/YYYY HH24.MI"},
        {"yyyy_mm_dd_hh24:mi:ss", "2024_03_05_10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD-HH24:MI:SS"},
        {"yyyy_mm_dd hh24:mi:ss", "2024_03_05 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
        {"yyyy_mm_dd hh24_mi_ss", "2024_03_05 10_11_12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24-MI-SS"},
        {"yyyy:mm:dd", "2024:03:05", {2024, 3, 5, 0, 0, 0, 0}, "YYYY:MM:DD"},
        {"yyyy:mm:dd hh24:mi:ss", "2024:03:05 10:11:12", {2024, 3, 5, 10, 11, 12, 0}, "YYYY:MM:DD HH24:MI:SS"},
        {"yyyy:mm:dd hh24:mi:ssTZR", "2024:03:05 10:11:12+01:00", {2024, 3, 5, 10, 11, 12, 0}, "YYYY:MM:DD HH24:MI:SS"},
        {"yyyy-mm-dd hh24:mi:ss UTC", "2024-03-05 10:11:12 UTC", {2024, 3, 5, 10, 11, 12, 0}, "YYYY-MM-DD HH24:MI:SS"},
    };
    // The reference stays valid for the life of the program.
    return samples;
}

}  // namespace tabvane::test
