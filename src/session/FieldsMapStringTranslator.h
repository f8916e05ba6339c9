#pragma once

#include <string>

namespace tabvane {

class TSourceOptions;
class TDestOptions;

// Converts between the column selection of a source together with the
// field mapping of a destination, and a field-map string (MapStrings.h).
class TFieldsMapStringTranslator {
public:
    // One entry per source column (OriginColumns): included when selected,
    // with the destination field and format of the same position. The
    // positions pair one to one, as they do for a table just made from the
    // source; a column past the destination's fields is left out.
    std::string BuildMapString(const TSourceOptions& source, const TDestOptions& dest) const;
    // Clears both sides, then selects every included column at its
    // entry's position and maps it to its field and format (no NULLIF).
    void ApplyMapString(const std::string& mapString, TSourceOptions& source, TDestOptions& dest) const;
};

}  // namespace tabvane
