#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/WizardPage.h"

namespace tabvane {

// The destination-set page of Tables To Tables: "Schema" (cbbDestSchema),
// the schema's tables (grdTableList, column "Table") and "Import Type"
// (rgConvertType: "Replace", "Append", "Struct Only"; "Replace" at first).
class TSelectDestDBSchemaDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kSelectDestDBSchemaDlg;
    explicit TSelectDestDBSchemaDlg(QWidget* parent = nullptr);
};

}  // namespace tabvane
