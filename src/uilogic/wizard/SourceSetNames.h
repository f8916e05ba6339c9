#pragma once

namespace tabvane::source_set_names {

// The source page of a set of tables (its table list is wizard_names::kGrdTableList).

inline constexpr char kGrdCollectionList[] = "grdCollectionList";

}  // namespace tabvane::source_set_names
