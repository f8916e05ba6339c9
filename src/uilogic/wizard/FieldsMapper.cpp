/*
 * Drives the "Map Fields" dialog for one source table. The constructor binds the package to the
 * dialog's controls and then the controller to the package. Each public call first hands the
 * controller the options again. Edit loads a stored map string, or an automatic map when none is
 * stored, before showing the dialog.
 */
#include "uilogic/wizard/FieldsMapper.h"

#include "log/NameValueList.h"

namespace tabvane {

TFieldsMapper::TFieldsMapper(const TWizardEnvironment& environment, TSourceOptions& source, TDestOptions& dest,
                             NameValueList& fieldsMaps)
    : source_(source),
      dest_(dest),
      fieldsMaps_(fieldsMaps),
      dialog_(environment.windows.NewMapFieldsDialog()) {
    package_.SetEnvironment(environment);
    package_.BindControls(dialog_->Controls());
    controller_.SetEnvironment(environment);
    // The options are given before BindUI so that the controller has them when its view is built.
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
    // An empty stored map is treated the same as no map and gets an automatic one.
    const std::string stored = fieldsMaps_.Has(sourceTable) ? fieldsMaps_.Value(sourceTable) : std::string();
    if (!stored.empty()) {
        controller_.MapStringToGrid(stored);
    } else {
        controller_.DestChanged();
    }
    return dialog_->ShowModal();
}

}  // namespace tabvane
