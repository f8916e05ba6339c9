/*
 * Compiles the fixed, ordered list of format names into entries once per process, each with a
 * detection expression, its compiled detector, a layout and a case-insensitive layout regex.
 * DateFormatCatalog hands out that one shared vector in detection order. FindDateFormat looks a
 * name up through a lowercase-name index built lazily from the same vector and returns a pointer
 * into it. Because the vector is a function-local static that is never changed, those pointers
 * stay valid for the whole process.
 */
#include "values/DateFormatCatalog.h"

#include "platform/Text.h"

#include <unordered_map>

namespace tabvane {
namespace {

// The detection order settles the ambiguous cases: "mm/dd/yyyy" before
// "dd/mm/yyyy", "hh24:mi:ss" before any date-time form, "yyyy-mm-dd
// hh24:mi:ss" long before "yyyy-mm-dd".
const char* const kFormatNames[] = {
    "dd/mon/yyyy:hh24:mi:ss TZR",
    "mon dd yyyy hh:miAM",
    "mm/dd/yyyy",
    "yyyy.mm.dd",
    "dd/mm/yyyy",
    "dd.mm.yyyy",
    "dd-mm-yyyy",
    "dd mon yyyy",
    "mon dd, yyyy",
    "hh24:mi:ss",
    "mon dd yyyy hh:mi:ss:fffAM",
    "mm-dd-yyyy",
    "yyyy/mm/dd",
    "yyyymmdd",
    "yyyymmddhh24miss",
    "dd mon yyyy hh24:mi:ss:fff",
    "hh24:mi:ss:fff",
    "hh24:mi:ss AM",
    "yyyy-mm-dd hh24:mi:ss",
    "yyyy-mm-dd hh24:mi",
    "yyyymmdd hh24:mi:ss",
    "yyyy-mm-dd hh24:mi:ss.f",
    "yyyy-mm-dd hh24:mi:ss.ff",
    "yyyy-mm-dd hh24:mi:ss.fff",
    "yyyy-mm-ddThh24:mi:ss.fff",
    "yyyy.mm.dd hh24:mi:ss.fff",
    "yyyy mm dd hh24:mi:ss",
    "mm/dd/yy",
    "yy.mm.dd",
    "dd/mm/yy",
    "dd.mm.yy",
    "dd-mm-yy",
    "dd mon yy",
    "mon dd, yy",
    "mm-dd-yy",
    "yy/mm/dd",
    "yymmdd",
    "yyyymm",
    "yyyy-mm",
    "mm/dd/yy hh:mi:ss AM",
    "yyyy-mm-dd",
    "dd/mm/yyyy hh24:mi:ss",
    "mm.dd.yyyy hh24.mi.ss",
    "yyyy/mm/dd hh24:mi",
    "dd/mm/yyyy hh24:mi",
    "dd-mon-yy",
    "yyyy/mm/dd AM hh:mi:ss",
    "yyyy-mm-dd AM hh:mi:ss",
    "yyyy-mm-dd-hh24.mi.ss.ffffff",
    "yyyy-mm-dd hh24:mi:ss.ffffff",
    "yyyy-mm-dd hh24:mi:ss.fffffff",
    "yyyy-mm-dd hh24:mi:ss.fffffffff",
    "yyyy-mm-dd hh24:mi:ss.fffffff TZR",
    "yyyy-mm-dd hh24:mi:ss.ffffffTZR",
    "dy, dd mon yyyy",
    "dy, dd mon yyyy hh24:mi:ss TZR",
    "dy mon dd yyyy hh24:mi:ss GMTTZR",
    "dy mon dd hh24:mi:ss TZR yyyy",
    "ISODate",
    "yyyy-mm-dd hh24:mi:ssTZR",
    "yyyy-mm-dd hh24:mi:ssZ",
    "yyyy-mm-ddThh24:mi:ssZ",
    "yyyy-mm-ddThh24:mi:ss.fffZ",
    "yyyy-mm-ddThh24:mi:ss.ffffffZ",
    "yyyy-mm-ddThh24:mi:ss.ffffff",
    "yyyy-mm-ddThh24:mi:ss",
    "yyyy-mm-ddThh24:mi:ssTZR",
    "yyyy-mm-ddThh24:mi:ss.fffTZR",
    "dd.mm.yyyy.",
    "dd.mm.yyyy. hh24:mi:ss",
    "dd.mm.yyyy hh24:mi:ss",
    "yyyy/mm/dd hh24:mi:ss",
    "mm/dd/yy hh24:mi:ss",
    "dd-mm-yy hh24:mi",
    "mm/dd/yyyy hh:mi:ss AM",
    "dd/mm/yyyy hh:mi:ss AM",
    "mm/dd/yy hh:mi AM",
    "dd/mm/yyyy hh24.mi",
    "yyyy_mm_dd_hh24:mi:ss",
    "yyyy_mm_dd hh24:mi:ss",
    "yyyy_mm_dd hh24_mi_ss",
    "yyyy:mm:dd",
    "yyyy:mm:dd hh24:mi:ss",
    "yyyy:mm:dd hh24:mi:ssTZR",
    "yyyy-mm-dd hh24:mi:ss UTC",
};

// Walks the names in array order, so an entry's index is its detection rank. Both the expression
// and the layout are derived from the name alone.
std::vector<DateFormatEntry> BuildCatalog() {
    std::vector<DateFormatEntry> entries;
    for (const char* name : kFormatNames) {
        std::string expression = DetectionExpression(name);
        DateLayout layout = BuildDateLayout(name);
        // Each Regex is compiled here, so every expression of the list is compiled during the
        // first DateFormatCatalog call.
        Regex detector(expression);
        // Caseless because the layout regex reads both the upper-cased subject of detection and
        // raw values in ReadParts, whose letters may be in either case.
        Regex layoutRegex(layout.pattern, {.caseless = true});
        // The layout is moved only after its pattern has been compiled into layoutRegex.
        entries.push_back(
            {name, std::move(expression), std::move(detector), std::move(layout), std::move(layoutRegex)});
    }
    return entries;
}

}  // namespace

const std::vector<DateFormatEntry>& DateFormatCatalog() {
    // The language runs this initialiser once, even when several threads make the first call
    // together; later calls just return the built vector.
    static const std::vector<DateFormatEntry> catalog = BuildCatalog();
    return catalog;
}

const DateFormatEntry* FindDateFormat(std::string_view name) {
    // Built on the first lookup from the finished catalog; it maps each lower-cased name to its
    // index in the vector.
    static const std::unordered_map<std::string, std::size_t> index = [] {
        std::unordered_map<std::string, std::size_t> byName;
        const auto& catalog = DateFormatCatalog();
        // emplace keeps the first index if two names lower-case to the same key.
        for (std::size_t i = 0; i < catalog.size(); ++i) byName.emplace(LowerCase(catalog[i].name), i);
        return byName;
    }();
    // "YYYY-MM-DD" lower-cases to "yyyy-mm-dd" and finds that entry; any name outside the list
    // misses.
    const auto hit = index.find(LowerCase(name));
    // The address points into the static vector, so it never dangles.
    return hit == index.end() ? nullptr : &DateFormatCatalog()[hit->second];
}

}  // namespace tabvane
