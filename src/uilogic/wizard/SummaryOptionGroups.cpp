/*
 * The rows-selection and miscellaneous-options groups of the summary page. Each view works on
 * controls borrowed from its package. Each controller makes its view through the bound package,
 * fills the view from its options model in ModelToView (with the view's events suspended) and
 * writes the view back into the model in ViewToModel. The rows view shows the row-count fields
 * only for a choice after the first entry. The misc view checks every non-empty log file name it
 * is given and empties a name that cannot be written.
 */
#include "uilogic/wizard/SummaryOptionGroups.h"

#include "log/FileHelpers.h"
#include "log/StringHelpers.h"
#include "session/RowsAndMiscOptions.h"
#include "uilogic/FileDialogRequest.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/SummaryPackages.h"

#include <algorithm>

namespace tabvane {

// ---- rows selection

TConvertRowsSelectView::TConvertRowsSelectView(TChoiceControl& rowsType, TNumberControl& loadRows,
                                               TNumberControl& skipRows, TLabelControl& skipRowsLabel)
    : rowsType_(rowsType), loadRows_(loadRows), skipRows_(skipRows), skipRowsLabel_(skipRowsLabel) {
    // Visibility is recomputed on each user change of the rows type; the call below makes the
    // fields match the entry chosen at construction.
    rowsType_.OnUserChange([this] { ShowRowControls(); });
    ShowRowControls();
}

void TConvertRowsSelectView::ShowRowControls() {
    // Only an index above 0 shows the three fields, so the first entry ("All") hides them.
    const bool part = rowsType_.Index() > 0;
    loadRows_.SetVisible(part);
    skipRows_.SetVisible(part);
    skipRowsLabel_.SetVisible(part);
}

void TConvertRowsSelectView::SelectRowsType(const std::string& rowsType) {
    // A negative result from IndexOfName, as for an unknown name, is clamped to 0 by std::max, so
    // e.g. "Some" chooses the first entry.
    rowsType_.SetIndex(std::max(0, IndexOfName(rowsType_.Items(), rowsType)));
    // Visibility is refreshed here directly, since the entry is set by code and not by the user.
    ShowRowControls();
}

void TConvertRowsSelectController::CreateView() {
    SetView(BoundPackage<TConvertRowsSelectUIPackage>().NewView());
}

TConvertRowsSelectView& TConvertRowsSelectController::RowsView() const {
    return static_cast<TConvertRowsSelectView&>(*View());
}

TConvertRowsSelectOptions& TConvertRowsSelectController::RowsModel() const {
    return ModelAs<TConvertRowsSelectOptions>();
}

void TConvertRowsSelectController::ModelToView() {
    // Events stay suspended for this scope, so the fills below raise no change notices.
    const SuspendedEvents quiet(View());
    RowsView().SelectRowsType(RowsModel().LoadRowsType);
    RowsView().SetLoadRows(RowsModel().LoadRows);
    RowsView().SetSkipRows(RowsModel().SkipRows);
}

void TConvertRowsSelectController::ViewToModel() {
    TConvertRowsSelectOptions& rows = RowsModel();
    rows.LoadRowsType = RowsView().RowsType();
    // The comparison is exact: "All" stores 0, whatever the field holds; "Part" with 500 in the
    // field stores 500.
    rows.LoadRows = rows.LoadRowsType != "All" ? RowsView().LoadRows() : 0;
    rows.SkipRows = RowsView().SkipRows();
}

// ---- miscellaneous options

TConvertMiscView::TConvertMiscView(TNumberControl& errorsToAllow, TNumberControl* parallelItems,
                                   TTextControl& logFile, TButtonControl* browse, UIServices& services)
    : errorsToAllow_(errorsToAllow), parallelItems_(parallelItems), logFile_(logFile), services_(services) {
    // Without a browse button no dialog is wired, so the name can only come from the model or from
    // the proposed default.
    if (browse) browse->OnClick([this] { ChooseLogFile(); });
    // The proposed name goes through the same writability probe as any other name.
    SetLogFile(ProposedLogFileName());
}

void TConvertMiscView::SetLogFile(const std::string& name) {
    logFile_.SetText(name);
    // An empty name is taken without a probe, so clearing the field never shows the message.
    if (name.empty()) return;
    const std::string problem = ProbeFileWritable(name);
    // An empty problem text means the file can be written.
    if (problem.empty()) return;
    services_.ShowMessage("Can not create log file \"" + name + "\": " + problem + ", please select another file.");
    // The name is emptied after the message, so a refused name never stays in the field.
    logFile_.SetText("");
}

void TConvertMiscView::ChooseLogFile() {
    const auto chosen = services_.ChooseSaveFile({"Log File", "Log File (*.log)|*.log", "log", LogFile()});
    // A cancelled dialog yields no value and leaves the field as it was; a chosen name without an
    // extension gets "log" and is then probed like any other.
    if (chosen) SetLogFile(WithDefaultExtension(*chosen, "log"));
}

void TConvertMiscController::CreateView() { SetView(BoundPackage<TConvertMiscUIPackage>().NewView()); }

TConvertMiscView& TConvertMiscController::MiscView() const { return static_cast<TConvertMiscView&>(*View()); }

TConvertMiscOptions& TConvertMiscController::MiscModel() const {
    return ModelAs<TConvertMiscOptions>();
}

void TConvertMiscController::ModelToView() {
    const SuspendedEvents quiet(View());
    MiscView().SetErrorsToAllow(MiscModel().ErrorsToAllow);
    // The field is filled only on pages that have it, with SessionParallelItems of the model
    // rather than the raw ParallelItems.
    if (MiscView().HasParallelItems()) MiscView().SetParallelItems(SessionParallelItems(MiscModel()));
    MiscView().SetLogFile(MiscModel().LogFile);
}

void TConvertMiscController::ViewToModel() {
    TConvertMiscOptions& misc = MiscModel();
    misc.ErrorsToAllow = MiscView().ErrorsToAllow();
    if (MiscView().HasParallelItems()) {
        const int shown = MiscView().ParallelItems();
        // Example: the model holds 0 and the session default is 4; a field left at 4 keeps 0, a
        // field set to 6 stores 6. A model that already holds a count always takes the shown
        // value.
        if (misc.ParallelItems || shown != SessionParallelItems(misc)) misc.ParallelItems = shown;
    }
    misc.LogFile = MiscView().LogFile();
}

}  // namespace tabvane
