#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/WizardPage.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTableWidget;

namespace tabvane {

// The first page of a Table To Table wizard: "Schema" (cbbSourceSchema),
// "Show Views" (chkShowViews), "Table" (cbbSourceTable) and the sample
// grid grdData with its note "Max show 10 records in this grid".
class TOpenTableDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kOpenTableDlg;
    explicit TOpenTableDlg(QWidget* parent = nullptr);
};

// The first page of a Query To Table wizard: the "Query" editor edtSql
// (SQL colouring), "Show Data" (btnGetFields) and the sample grid grdData
// with the same note.
class TOpenQueryDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kOpenQueryDlg;
    explicit TOpenQueryDlg(QWidget* parent = nullptr);
};

// A read-only grid of sample rows (grdData, grdPreview): the column
// captions in its header, the row numbers at its left.
QTableWidget* NewSampleGrid(QWidget& parent, const char* name);

// "Schema" (lblSourceSchema, cbbSourceSchema) and "Show Views"
// (chkShowViews) in the first row of a page's form.
struct SourceSchemaRow {
    QComboBox* schema;
    QCheckBox* showViews;
};
SourceSchemaRow AddSourceSchemaRow(QWidget& page, QGridLayout& form);

// "Select All" (btnSelectAll) and "Select None" (btnSelectNone) at the
// left of a row that stretches after them.
QHBoxLayout* NewSelectButtons(QWidget& parent);

// A caption of a group of controls, in the style of every page ("Columns
// Map", "Preview", "Output").
QLabel* NewSectionLabel(QWidget& parent, const char* name, const QString& text);

}  // namespace tabvane
