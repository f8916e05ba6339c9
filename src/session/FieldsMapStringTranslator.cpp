/*
 * Translates between a source's column selection plus a destination's field list and a field-map
 * string, pairing source column p with destination field p in both directions.
 */
#include "session/FieldsMapStringTranslator.h"

#include "session/DestOptions.h"
#include "session/MapStrings.h"
#include "session/SourceOptions.h"

#include <vector>

namespace tabvane {

std::string TFieldsMapStringTranslator::BuildMapString(const TSourceOptions& source, const TDestOptions& dest) const {
    std::vector<TFieldMapEntry> entries;
    for (int p = 0; p < source.OriginColumnCount(); ++p) {
        TFieldMapEntry entry;
        entry.SourceColumn = source.OriginColumns[static_cast<std::size_t>(p)];
        // Example: 3 origin columns with columns 0 and 2 selected and 2 destination fields gives
        // entry 0 included with field 0, and entry 2 left out because 2 is not below FieldCount().
        entry.Included = source.IsColumnSelected(p) && p < dest.FieldCount();
        if (entry.Included) {
            entry.DestField = dest.FieldName(p);
            entry.Format = dest.FieldFormat(p);
        }
        entries.push_back(entry);
    }
    return FieldMapText(entries);
}

void TFieldsMapStringTranslator::ApplyMapString(const std::string& mapString, TSourceOptions& source,
                                                TDestOptions& dest) const {
    const std::vector<TFieldMapEntry> entries = ParseFieldMap(mapString);
    source.ClearColumns();
    dest.ClearFields();
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const TFieldMapEntry& entry = entries[p];
        if (!entry.Included) continue;
        source.AddColumn(static_cast<int>(p), entry.SourceColumn);
        // NULLIF is passed empty, and AddField keeps the entry's format only for a field the
        // matcher takes as a date.
        dest.AddField({entry.DestField, entry.Format, ""});
    }
}

}  // namespace tabvane
