/*
 * Edits the field map of one source table in a "Map Fields" dialog that the mapper owns. The
 * dialog is built, and its package bound, once at construction. Each Edit or AutoMapString first
 * hands the controller the current source and destination options, then fills the grid from a
 * stored map or from an automatic one. Edit shows the dialog modally through the services.
 */
#include "ui/wizard/FieldsMapper.h"

#include "log/NameValueList.h"
#include "ui/wizard/MapFieldsDlg.h"
#include "ui/wizard/QtControlForm.h"
#include "uilogic/UIServices.h"

#include <QDialog>

namespace tabvane {

TFieldsMapper::TFieldsMapper(const TWizardEnvironment& environment, TSourceOptions& source, TDestOptions& dest,
                             NameValueList& fieldsMaps)
    : environment_(environment),
      source_(source),
      dest_(dest),
      fieldsMaps_(fieldsMaps),
      dialog_(std::make_unique<TMapFieldsDlg>()) {
    package_.SetEnvironment(environment);
    BindToPage(package_, *dialog_);
    controller_.SetEnvironment(environment);
    // The options are set before BindUI, so the controller binds with its source and destination
    // already in place.
    TakeOptions();
    controller_.BindUI(package_);
}

TFieldsMapper::~TFieldsMapper() = default;

void TFieldsMapper::TakeOptions() {
    controller_.SetSourceOptions(source_);
    controller_.SetDestOptions(dest_);
}

std::string TFieldsMapper::AutoMapString() {
    TakeOptions();
    controller_.DestChanged();
    return controller_.GridToMapString();
}

bool TFieldsMapper::Edit(const std::string& sourceTable) {
    sourceTable_ = sourceTable;
    TakeOptions();
    // A missing or empty stored map falls back to the automatic map from DestChanged, so a table
    // never mapped opens with a suggested map.
    const std::string stored = fieldsMaps_.Has(sourceTable) ? fieldsMaps_.Value(sourceTable) : std::string();
    if (!stored.empty()) {
        controller_.MapStringToGrid(stored);
    } else {
        controller_.DestChanged();
    }
    // Gives true only when the dialog is Accepted. This method does not write the grid back into
    // fieldsMaps_.
    return environment_.services.ShowModal(*dialog_) == QDialog::Accepted;
}

}  // namespace tabvane
