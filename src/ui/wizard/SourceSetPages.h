#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/WizardPage.h"

#include <vector>

class QTableWidget;

namespace tabvane {

// The first page of the set wizards (Similar Tables To 1 Table, Tables To
// Tables): "Schema" (cbbSourceSchema), "Show Views" (chkShowViews), the
// table list grdTableList ("Include", "Table") with "Select All" and
// "Select None". The first page has no "Back".
class TSelectSourceDBSchemaDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kSelectSourceDBSchemaDlg;
    explicit TSelectSourceDBSchemaDlg(QWidget* parent = nullptr);
};

// A list of items (tables) in a grid: the captions in its header, no row
// numbers, the last column taking the rest of the width; nothing is
// typed into it.
QTableWidget* NewItemListGrid(QWidget& parent, const char* name, const std::vector<const char*>& captions);

}  // namespace tabvane
