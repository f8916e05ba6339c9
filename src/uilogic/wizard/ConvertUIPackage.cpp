/*
 * Makes and holds the eight packages of a wizard: CreatePackages fills every slot and hands each
 * the environment, and the accessors reach them through Required, which throws until that has run.
 * The batch subclass then links the item-map grid to the execute package.
 */
#include "uilogic/wizard/ConvertUIPackage.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/ExecutePackages.h"
#include "uilogic/wizard/ItemMapPackage.h"
#include "uilogic/wizard/SourcePackages.h"
#include "uilogic/wizard/SummaryPackages.h"

namespace tabvane {

TConvertUIPackage::~TConvertUIPackage() = default;

TUIPackage& TConvertUIPackage::Required(const std::unique_ptr<TUIPackage>& package) {
    // An empty slot means CreatePackages has not run, so every accessor fails with an error
    // instead of dereferencing null.
    if (!package) throw Error("The packages of the wizard were not made.");
    return *package;
}

void TConvertUIPackage::CreatePackages(const TWizardEnvironment& environment,
                                       const TConvertTypeOptions& convertType) {
    TConvertSessionObjectFactory& factory = environment.factory;
    sourceArea_ = AsUIPackage(factory.NewSourceAreaUIPackage(convertType));
    destArea_ = AsUIPackage(factory.NewDestAreaUIPackage(convertType));
    itemMap_ = AsUIPackage(factory.NewItemMapUIPackage(convertType));
    fieldMap_ = AsUIPackage(factory.NewFieldMapUIPackage(convertType));
    preview_ = AsUIPackage(factory.NewPreviewUIPackage(convertType));
    // The rows-selection and miscellaneous packages are built directly rather than by the factory,
    // so they do not depend on the convert type.
    rowsSelect_ = std::make_unique<TConvertRowsSelectUIPackage>();
    execute_ = AsUIPackage(factory.NewExecuteUIPackage(convertType));
    misc_ = std::make_unique<TConvertMiscUIPackage>();
    for (TUIPackage* package : {sourceArea_.get(), destArea_.get(), itemMap_.get(), fieldMap_.get(), preview_.get(),
                                rowsSelect_.get(), execute_.get(), misc_.get()}) {
        package->SetEnvironment(environment);
    }
}

void TBatchConvertUIPackage::HandItemGrid() {
    // Both casts fail unless the factory made the execute and item-map packages of exactly these
    // classes for this convert type.
    PackageAs<TNItemConvertExecuteUIPackage>(Execute()).SetItemGrid(PackageAs<TItemMapUIPackage>(ItemMap()).Grid());
}

}  // namespace tabvane
