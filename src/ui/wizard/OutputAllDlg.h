#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/OutputDlg.h"

namespace tabvane {

// The run page of the several-item wizards: at the top the run's line
// (lblRunItem: the table being converted, then what the run did), then a
// second group that follows the items (lblBatchNotify, pbBatch,
// lblBatchPercent, lblBatchMessage), the run page of one item, and the
// list of the run's tables (grdRunItems, TRunItemList's columns) above
// the output.
class TOutputAllDlg : public TOutputDlg {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kOutputAllDlg;
    explicit TOutputAllDlg(QWidget* parent = nullptr);
};

}  // namespace tabvane
