/*
 * Names of the run pages' controls, one constant character array each, so every lookup of a
 * control by name uses the same spelling. The page of one item and the page of a set share these
 * names, and the "Batch" entries and the run-item grid and labels sit beside the single-item bar,
 * labels, memo and buttons.
 */
#pragma once

namespace tabvane::run_names {

// The run pages: one item (OutputDlg) and a set of items (OutputAllDlg).

inline constexpr char kMemOutput[] = "memOutput";
inline constexpr char kPbConvert[] = "pbConvert";
inline constexpr char kLblPercent[] = "lblPercent";
inline constexpr char kLblNotify[] = "lblNotify";
inline constexpr char kLblMessage[] = "lblMessage";
inline constexpr char kBtnView[] = "btnView";
inline constexpr char kBtnStop[] = "btnStop";
inline constexpr char kBtnSaveConfig[] = "btnSaveConfig";
inline constexpr char kBtnClose[] = "btnClose";
inline constexpr char kPbBatch[] = "pbBatch";
inline constexpr char kLblBatchPercent[] = "lblBatchPercent";
inline constexpr char kLblBatchNotify[] = "lblBatchNotify";
inline constexpr char kLblBatchMessage[] = "lblBatchMessage";
inline constexpr char kGrdRunItems[] = "grdRunItems";
inline constexpr char kLblRunItem[] = "lblRunItem";
inline constexpr char kLblRunItems[] = "lblRunItems";
inline constexpr char kBvlBatch[] = "bvlBatch";

}  // namespace tabvane::run_names
