#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/WizardPage.h"

#include <vector>

class QTableWidget;

namespace tabvane {

// The destination page of the wizards with one destination table:
// "Schema" (cbbDestSchema), "Table" (cbbDestTable) with "Create New Table"
// (btnNewTable) and "Refresh Tables" (btnRefreshTables), "Load Type "
// (cbbLoadType: "Append", "Replace", "Update", "Upsert"; "Append" shown at
// first), "Update Key" (hidden at first) and the "Columns Map" grid with
// "Select All" and "Select None".
class TSetTableDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kSetTableDlg;
    explicit TSetTableDlg(QWidget* parent = nullptr);
};

// The column-mapping grid (grdFields) with its five column captions.
QTableWidget* NewFieldMapGrid(QWidget& parent, const std::vector<const char*>& captions);

}  // namespace tabvane
