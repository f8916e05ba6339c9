#pragma once

namespace tabvane::source_names {

// The source page of one table or one query, and the events of its views.

inline constexpr char kLblSourceSchema[] = "lblSourceSchema";
inline constexpr char kCbbSourceSchema[] = "cbbSourceSchema";
inline constexpr char kChkShowViews[] = "chkShowViews";
inline constexpr char kLblSourceTable[] = "lblSourceTable";
inline constexpr char kCbbSourceTable[] = "cbbSourceTable";
inline constexpr char kBtnShowSourceTableData[] = "btnShowSourceTableData";
inline constexpr char kBtnGetFields[] = "btnGetFields";
inline constexpr char kGrdData[] = "grdData";
inline constexpr char kLblMaxShow[] = "lblMaxShow";
inline constexpr char kLblQuery[] = "lblQuery";
inline constexpr char kEdtSql[] = "edtSql";
inline constexpr char kBtnRun[] = "btnRun";

// Events, registered and raised by the views: the control's name, ".",
// the event's name.
inline constexpr char kCbbSourceTableOnChange[] = "cbbSourceTable.OnChange";

}  // namespace tabvane::source_names
