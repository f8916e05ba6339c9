#pragma once

#include <string>
#include <vector>

namespace tabvane {

// The name a Tables To Tables map gives a destination table that is made
// from its source table while the item is selected.
inline constexpr char kToBeCreated[] = "To Be Created";

// One row of the table map of a Tables To Tables session: whether the
// source table is converted, and into which destination table.
struct TItemMapItem {
    bool Selected = false;
    std::string SourceName;
    std::string DestName;  // a table of the destination schema, or "To Be Created"

    bool operator==(const TItemMapItem& other) const = default;
};

// "TableMaps": one entry per item, "|" between, each Selected ";"
// SourceName ";" DestName with Selected as "-1" or "0". Error for a name
// holding "|" or ";".
std::string TableMapsText(const std::vector<TItemMapItem>& items);
// Every entry of a "TableMaps" value ("#" read as ";" in a value without
// ";"), unselected ones included. Error for an entry of fewer than three
// parts or a Selected part that is no Boolean.
std::vector<TItemMapItem> ParseTableMaps(const std::string& value);

// One source column of a field-map string: whether it is converted, the
// source column, and the destination field and format it goes to.
struct TFieldMapEntry {
    bool Included = false;
    std::string SourceColumn;
    std::string DestField;
    std::string Format;
};

// A field-map string: one entry per source column in source order, "|"
// between, each Included ";" SourceColumn ";" DestField ";" Format ";" "0"
// (DestField and Format empty when not included). Error for a name or
// format holding "|" or ";".
std::string FieldMapText(const std::vector<TFieldMapEntry>& entries);
// The entries of a field-map string; an entry's position is its source
// column's. Error for an entry of fewer than three parts or an Included
// part that is no Boolean.
std::vector<TFieldMapEntry> ParseFieldMap(const std::string& value);

}  // namespace tabvane
