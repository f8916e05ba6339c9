/*
 * Builds the destination-set page in code: the schema box with its label, the schema's table list,
 * and the import-type radio group. Each control gets the object name that the destination packages
 * and radio-group lookups find it by.
 */
#include "ui/wizard/DestSetPages.h"

#include "ui/wizard/QtRadioGroup.h"
#include "ui/wizard/SourceSetPages.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/DestSetNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace tabvane {

TSelectDestDBSchemaDlg::TSelectDestDBSchemaDlg(QWidget* parent) : TWizardPage(kClassName, parent) {
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    auto* schemaLabel = new QLabel("Schema", this);
    // These object names must match dest_names, because the schema package looks the controls up
    // by name and raises an error when one is missing.
    schemaLabel->setObjectName(dest_names::kLblDestSchema);
    auto* schema = new QComboBox(this);
    schema->setObjectName(dest_names::kCbbDestSchema);
    schema->setMinimumContentsLength(24);
    schemaLabel->setBuddy(schema);
    form->addWidget(schemaLabel, 0, 0);
    form->addWidget(schema, 0, 1);
    // Column 2 takes the extra width, so the label and box keep their size.
    form->setColumnStretch(2, 1);
    Content().addLayout(form);
    Content().addSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QTableWidget* tables = NewItemListGrid(*this, wizard_names::kGrdTableList, {"Table"});
    row->addWidget(tables, 1);
    auto* importType = new QGroupBox("Import Type", this);
    importType->setObjectName(dest_set_names::kRgConvertType);
    QtRadioGroup::AddButtons(*importType, {"Replace", "Append", "Struct Only"});
    // Replace starts checked. The lookup relies on AddButtons giving that button the kRbReplace
    // object name.
    importType->findChild<QRadioButton*>(dest_set_names::kRbReplace)->setChecked(true);
    auto* side = new QVBoxLayout;
    side->addWidget(importType);
    side->addStretch(1);
    row->addLayout(side);
    Content().addLayout(row, 1);
    AddBackNextCancel();
    // Tab order runs from the schema box to the table list to the import type.
    setTabOrder(schema, tables);
    setTabOrder(tables, importType);
}

}  // namespace tabvane
