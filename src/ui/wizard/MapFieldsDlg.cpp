/*
 * Builds the Map Fields dialog: the field-mapping grid above a row holding the shared select
 * buttons plus OK and Cancel, with OK wired to accept and Cancel to reject.
 */
#include "ui/wizard/MapFieldsDlg.h"

#include "ui/wizard/SetTableDlg.h"
#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tabvane {

TMapFieldsDlg::TMapFieldsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(field_map_names::kMapFieldsDialog);
    setWindowTitle("Map Fields");
    auto* layout = new QVBoxLayout(this);
    QTableWidget* grid =
        NewFieldMapGrid(*this, {"Include", "Source Field", "Destination Field", "Date Format", "NULLIF"});
    // Stretch factor 1 gives the grid all the extra height when the dialog grows.
    layout->addWidget(grid, 1);
    QHBoxLayout* buttons = NewSelectButtons(*this);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName(field_map_names::kBtnOK);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName(wizard_names::kBtnCancel);
    // Without this, Cancel could become the default button when it takes focus, and Enter would
    // then reject instead of accept.
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumSize(760, 420);
}

}  // namespace tabvane
