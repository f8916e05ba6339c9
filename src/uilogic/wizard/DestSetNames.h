#pragma once

namespace tabvane::dest_set_names {

// The destination page of a schema (its schema box and label are those of
// dest_names, its table list wizard_names::kGrdTableList). The radio buttons
// are named "rb" + their text.

inline constexpr char kRgConvertType[] = "rgConvertType";
inline constexpr char kRbReplace[] = "rbReplace";
inline constexpr char kRbAppend[] = "rbAppend";

}  // namespace tabvane::dest_set_names
