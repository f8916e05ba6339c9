#pragma once

namespace tabvane::wizard_names {

// The wizard window and the frame its pages share: the list of steps, the
// stack of pages, the buttons every page has and the table list of the set
// pages (sources and destinations).

inline constexpr char kConvertWizardWindow[] = "TConvertWizard";
inline constexpr char kLstSteps[] = "lstSteps";
inline constexpr char kStkPages[] = "stkPages";
inline constexpr char kBtnBack[] = "btnBack";
inline constexpr char kBtnNext[] = "btnNext";
inline constexpr char kBtnCancel[] = "btnCancel";
inline constexpr char kBtnSelectAll[] = "btnSelectAll";
inline constexpr char kBtnSelectNone[] = "btnSelectNone";
inline constexpr char kGrdTableList[] = "grdTableList";

}  // namespace tabvane::wizard_names
