/*
 * Moves a destination set's load type between TDestBatchDBOptions and the import-type choice,
 * using a view taken from the bound batch package.
 */
#include "uilogic/wizard/DestBatchGroup.h"

#include "session/TableDestOptions.h"
#include "uilogic/wizard/DestSetPackages.h"

namespace tabvane {

void TDestBatchDBController::CreateView() { SetView(BoundPackage<TDestBatchDBUIPackage>().NewView()); }

// The static cast relies on CreateView having set the view from that package, so it holds only
// after BindUI.
TDestBatchDBView& TDestBatchDBController::BatchView() const { return static_cast<TDestBatchDBView&>(*View()); }

TDestBatchDBOptions& TDestBatchDBController::BatchModel() const {
    return ModelAs<TDestBatchDBOptions>();
}

void TDestBatchDBController::ModelToView() { BatchView().SelectLoadType(BatchModel().LoadType); }

// The model stores the choice's displayed text, not its index.
void TDestBatchDBController::ViewToModel() { BatchModel().LoadType = BatchView().LoadType(); }

}  // namespace tabvane
