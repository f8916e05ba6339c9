#include "ui/wizard/DestSetPages.h"

#include "ui/wizard/QtRadioGroup.h"
#include "ui/wizard/SourceSetPages.h"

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
    schemaLabel->setObjectName("lblDestSchema");
    auto* schema = new QComboBox(this);
    schema->setObjectName("cbbDestSchema");
    schema->setMinimumContentsLength(24);
    schemaLabel->setBuddy(schema);
    form->addWidget(schemaLabel, 0, 0);
    form->addWidget(schema, 0, 1);
    form->setColumnStretch(2, 1);
    Content().addLayout(form);
    Content().addSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QTableWidget* tables = NewItemListGrid(*this, "grdTableList", {"Table"});
    row->addWidget(tables, 1);
    auto* importType = new QGroupBox("Import Type", this);
    importType->setObjectName("rgConvertType");
    QtRadioGroup::AddButtons(*importType, {"Replace", "Append", "Struct Only"});
    importType->findChild<QRadioButton*>("rbReplace")->setChecked(true);
    auto* side = new QVBoxLayout;
    side->addWidget(importType);
    side->addStretch(1);
    row->addLayout(side);
    Content().addLayout(row, 1);
    AddBackNextCancel();
    setTabOrder(schema, tables);
    setTabOrder(tables, importType);
}

}  // namespace tabvane
