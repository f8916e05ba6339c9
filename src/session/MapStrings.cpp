/*
 * Writes and reads the texts of table maps and field maps. Entries are joined by "|" and their
 * parts by ";", and a name holding either separator is refused on writing. Parsing splits every
 * entry through one helper that requires at least three parts. Parts beyond the ones a struct
 * needs are ignored.
 */
#include "session/MapStrings.h"

#include "log/NameValueList.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "session/SessionValueText.h"

namespace tabvane {
namespace {

constexpr char kEntrySeparator[] = "|";
constexpr char kPartSeparator[] = ";";
constexpr char kSeparators[] = "|;";

// The parts of every entry; Error naming the entry when it has fewer
// than three.
std::vector<std::vector<std::string>> SplitEntries(const std::string& value, const std::string& what) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : SplitText(value, kEntrySeparator)) {
        std::vector<std::string> parts = SplitText(entry, kPartSeparator);
        if (parts.size() < 3) {
            throw Error("The " + what + " entry \"" + entry + "\" has fewer than three parts (\"" + value + "\").");
        }
        entries.push_back(std::move(parts));
    }
    return entries;
}

}  // namespace

std::string TableMapsText(const std::vector<TItemMapItem>& items) {
    std::vector<std::string> entries;
    for (const TItemMapItem& item : items) {
        RequireNoSeparator(item.SourceName, kSeparators, "The source table");
        RequireNoSeparator(item.DestName, kSeparators, "The destination table");
        entries.push_back(std::string(FlagText(item.Selected)) + kPartSeparator + item.SourceName + kPartSeparator +
                          item.DestName);
    }
    return JoinText(entries, kEntrySeparator);
}

std::vector<TItemMapItem> ParseTableMaps(const std::string& value) {
    std::vector<TItemMapItem> items;
    for (const auto& parts : SplitEntries(WithPartSeparators(value), "TableMaps")) {
        // Parts beyond the third are ignored, so the entry "-1;A;B;x" reads as source A, selected,
        // into B.
        items.push_back({ParseMapFlag(parts[0]), parts[1], parts[2]});
    }
    return items;
}

std::string FieldMapText(const std::vector<TFieldMapEntry>& entries) {
    std::vector<std::string> texts;
    for (const TFieldMapEntry& entry : entries) {
        RequireNoSeparator(entry.SourceColumn, kSeparators, "The source column");
        RequireNoSeparator(entry.DestField, kSeparators, "The destination field");
        RequireNoSeparator(entry.Format, kSeparators, "The date format of field " + entry.DestField);
        // An excluded entry keeps its source column but writes empty field and format parts, so a
        // column that was unmapped is stored as "0;Col;;;0".
        const std::string field = entry.Included ? entry.DestField : std::string();
        const std::string format = entry.Included ? entry.Format : std::string();
        texts.push_back(std::string(FlagText(entry.Included)) + kPartSeparator + entry.SourceColumn + kPartSeparator +
                        field + kPartSeparator + format + kPartSeparator + "0");
    }
    return JoinText(texts, kEntrySeparator);
}

std::vector<TFieldMapEntry> ParseFieldMap(const std::string& value) {
    std::vector<TFieldMapEntry> entries;
    for (const auto& parts : SplitEntries(value, "field map")) {
        // The format part is optional on reading: a three-part entry such as "-1;A;B" gets an
        // empty format.
        entries.push_back({ParseMapFlag(parts[0]), parts[1], parts[2], parts.size() >= 4 ? parts[3] : std::string()});
    }
    return entries;
}

}  // namespace tabvane
