#pragma once

namespace tabvane::item_map_names {

// The item map page of Tables To Tables.

inline constexpr char kGrdTables[] = "grdTables";
inline constexpr char kItemGridButton[] = "itemGridButton";
inline constexpr char kItemGridIcon[] = "itemGridIcon";

}  // namespace tabvane::item_map_names
