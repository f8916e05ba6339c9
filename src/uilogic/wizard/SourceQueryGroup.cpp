/*
 * Query group of a source page: the view wraps the SQL editor and the optional Show Data button,
 * and the controller copies the model's Sql to and from the editor.
 */
#include "uilogic/wizard/SourceQueryGroup.h"

#include "platform/Text.h"
#include "session/QuerySourceOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/SourcePackages.h"

namespace tabvane {

TSourceQueryView::TSourceQueryView(TTextControl& editor, TButtonControl* showData, UIServices& services)
    : editor_(editor), services_(services) {
    if (showData) showData->OnClick([this] { Changed(this); });
}

bool TSourceQueryView::Validate() {
    // Blanks alone count as empty: a query of only spaces trims to nothing, so the message shows
    // and focus returns to the editor.
    if (!Trim(editor_.Text()).empty()) return true;
    services_.ShowMessage("Please input query.");
    editor_.Focus();
    return false;
}

void TSourceQueryController::CreateView() { SetView(BoundPackage<TSourceQueryUIPackage>().NewView()); }

TSourceQueryView& TSourceQueryController::QueryView() const { return static_cast<TSourceQueryView&>(*View()); }

TSourceQueryOptions& TSourceQueryController::QueryModel() const {
    return ModelAs<TSourceQueryOptions>();
}

void TSourceQueryController::ModelToView() {
    // The view's events stay suspended while the text is set, so loading the model raises no
    // change notice.
    const SuspendedEvents quiet(View());
    QueryView().SetSql(QueryModel().Sql);
}

void TSourceQueryController::ViewToModel() { QueryModel().Sql = QueryView().Sql(); }

}  // namespace tabvane
