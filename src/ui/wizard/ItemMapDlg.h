#pragma once

#include "ui/wizard/WizardPage.h"

namespace tabvane {

// The item-mapping page of Tables To Tables: one row per chosen source
// table in grdTables: "Source Item" (its "..." shows the table's rows),
// "Destination Item" (a table of the destination schema or "To Be
// Created") and "Fields" (opens "Map Fields"); the columns "Include",
// "Result" and "Rows" and the buttons "Select All" and "Select None" are
// hidden.
class TItemMapDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "TItemMapDlg";
    explicit TItemMapDlg(QWidget* parent = nullptr);
};

}  // namespace tabvane
