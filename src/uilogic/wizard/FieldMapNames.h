#pragma once

namespace tabvane::field_map_names {

// The field map (on the destination page) and the dialog that maps the
// fields of one table of a set.

inline constexpr char kGrdFields[] = "grdFields";
inline constexpr char kCbMapColumns[] = "cbMapColumns";
inline constexpr char kCbbFieldEditor[] = "cbbFieldEditor";
inline constexpr char kCbbFormatEditor[] = "cbbFormatEditor";
inline constexpr char kMapFieldsDialog[] = "TMapFieldsDlg";
inline constexpr char kBtnOK[] = "btnOK";

}  // namespace tabvane::field_map_names
