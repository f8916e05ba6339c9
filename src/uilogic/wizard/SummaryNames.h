#pragma once

namespace tabvane::summary_names {

// The summary page: the summary text, the rows to convert, the errors to
// allow, the tables at once, the log file and the preview grid.

inline constexpr char kMemSummary[] = "memSummary";
inline constexpr char kCbbConvertRows[] = "cbbConvertRows";
inline constexpr char kEdtConvertRows[] = "edtConvertRows";
inline constexpr char kLblSkipRows[] = "lblSkipRows";
inline constexpr char kEdtSkipRows[] = "edtSkipRows";
inline constexpr char kLblErrorsToAllow[] = "lblErrorsToAllow";
inline constexpr char kEdtErrorsToAllow[] = "edtErrorsToAllow";
inline constexpr char kLblParallelItems[] = "lblParallelItems";
inline constexpr char kEdtParallelItems[] = "edtParallelItems";
inline constexpr char kEdtLogFile[] = "edtLogFile";
inline constexpr char kBtnLogFile[] = "btnLogFile";
inline constexpr char kGrdPreview[] = "grdPreview";

}  // namespace tabvane::summary_names
