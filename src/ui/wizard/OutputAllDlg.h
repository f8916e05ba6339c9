#pragma once

#include "ui/wizard/OutputDlg.h"

namespace tabvane {

// The run page of the several-item wizards: the run page of one item
// below a second group that follows the items (lblBatchNotify, pbBatch,
// lblBatchPercent, lblBatchMessage).
class TOutputAllDlg : public TOutputDlg {
    Q_OBJECT
public:
    explicit TOutputAllDlg(QWidget* parent = nullptr);
};

}  // namespace tabvane
