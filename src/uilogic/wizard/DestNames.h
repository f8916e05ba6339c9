#pragma once

namespace tabvane::dest_names {

// The destination page of one table, and the events of its views.

inline constexpr char kLblDestSchema[] = "lblDestSchema";
inline constexpr char kCbbDestSchema[] = "cbbDestSchema";
inline constexpr char kLblDestTable[] = "lblDestTable";
inline constexpr char kCbbDestTable[] = "cbbDestTable";
inline constexpr char kBtnRefreshTables[] = "btnRefreshTables";
inline constexpr char kBtnNewTable[] = "btnNewTable";
inline constexpr char kBtnShowTableData[] = "btnShowTableData";
inline constexpr char kBtnShowTableCount[] = "btnShowTableCount";
inline constexpr char kLblLoadType[] = "lblLoadType";
inline constexpr char kCbbLoadType[] = "cbbLoadType";
inline constexpr char kLblUpdateKey[] = "lblUpdateKey";
inline constexpr char kCbbUpdateKey[] = "cbbUpdateKey";
inline constexpr char kLblColumnsMap[] = "lblColumnsMap";

// Events, registered and raised by the views: the control's name, ".",
// the event's name.
inline constexpr char kCbbDestSchemaOnChange[] = "cbbDestSchema.OnChange";
inline constexpr char kCbbDestTableOnChange[] = "cbbDestTable.OnChange";
inline constexpr char kCbbLoadTypeOnChange[] = "cbbLoadType.OnChange";
inline constexpr char kCbbUpdateKeyOnChange[] = "cbbUpdateKey.OnChange";
inline constexpr char kBtnNewTableOnClick[] = "btnNewTable.OnClick";
inline constexpr char kBtnRefreshTablesOnClick[] = "btnRefreshTables.OnClick";

}  // namespace tabvane::dest_names
