/*
 * Controllers of a wizard's source page. A plain source reads its sample when its model refreshes.
 * The table controller ties a schema group to a table group, and the query controller wraps a
 * query group. The show-data controller wraps the factory's controller for its type, shares its
 * model, and redraws the sample grid on each change before passing it on. The one-item set
 * controller gives the set's source options to the source controller of its type. SetEnvironment
 * makes the wrapped controllers, so it must come before SetModel and UI binding. ShowSampleRows
 * turns a source's sample or its error into grid cells.
 */
#include "uilogic/wizard/SourceControllers.h"

#include "platform/Error.h"
#include "platform/Text.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/QuerySourceOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableSourceOptions.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/SourcePackages.h"

#include <algorithm>

namespace tabvane {

// ---- TSourceController

void TSourceController::RefreshModel() {
    // Only a source options model has a sample to read; any other model refreshes as the base
    // class does.
    if (auto* source = dynamic_cast<TSourceOptions*>(Model())) {
        source->ReadSample();
    } else {
        TDataConvertController::RefreshModel();
    }
}

// ---- TTableSourceController

TTableSourceController::TTableSourceController() {
    // Both groups are registered so they share the controller's own steps; their change handlers
    // are set afterwards.
    AddSubController(schema_);
    AddSubController(table_);
    schema_.SetOnChange([this](const void*) { SchemaChanged(); });
    table_.SetOnChange([this](const void* sender) { TableChanged(sender); });
}

TTableSourceOptions& TTableSourceController::Options() const {
    return ModelAs<TTableSourceOptions>();
}

void TTableSourceController::SetModel(TDataConvertModel& model) {
    TSourceController::SetModel(model);
    // This comes after the base SetModel, because Options() reads the model just set.
    schema_.SetModel(Options().SchemaOptions());
    table_.SetModel(Options().TableOptions());
}

void TTableSourceController::InitUIForSubControllers() {
    TTableSourceUIPackage& package = BoundPackage<TTableSourceUIPackage>();
    schema_.BindUI(package.SchemaPackage());
    table_.BindUI(package.TablePackage());
}

void TTableSourceController::SchemaChanged() {
    const TSourceSchemaOptions& schema = Options().SchemaOptions();
    // The schema group's choice is copied into the source options and then into the table view, so
    // the table list shows that schema's tables, with or without views.
    Options().SetSchemaName(schema.Schema);
    Options().TableOptions().ShowViews = schema.ShowViews;
    TSourceTableView& tables = table_.TableView();
    tables.SetSchema(schema.Schema);
    tables.SetShowViews(schema.ShowViews);
}

void TTableSourceController::TableChanged(const void* sender) {
    // The item takes the chosen table's name before the change is passed on, so listeners see the
    // new name.
    Options().SetItemName(Options().TableName());
    NotifyChanged(sender);
}

void TTableSourceController::SelectItem(const std::string& name) {
    Options().SetItemName(name);
    // This sets the model and the view together; the view's selection alone would leave the item
    // name unchanged.
    table_.TableView().SelectTable(name);
}

// ---- TQuerySourceController

TQuerySourceController::TQuerySourceController() {
    AddSubController(query_);
    query_.SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

void TQuerySourceController::SetModel(TDataConvertModel& model) {
    TSourceController::SetModel(model);
    // The query group works on the query part of the source options, not on the whole model.
    query_.SetModel(ModelAs<TQuerySourceOptions>().QueryOptions());
}

void TQuerySourceController::InitUIForSubControllers() {
    query_.BindUI(BoundPackage<TQuerySourceUIPackage>().QueryPackage());
}

// ---- the sample grid

namespace {

// The error in place of the sample: one column headed "Sample not read".
void ShowSampleError(TGridControl& grid, const std::string& error) {
    // The layout is two columns and two rows: column 0 is the blank row-number column, row 0 holds
    // the caption, and cell (1,1) holds the error.
    grid.SetColumnCount(2);
    grid.SetRowCount(2);
    grid.SetCell(0, 1, "Sample not read");
    grid.SetCell(1, 0, "");
    grid.SetCell(1, 1, error);
    grid.SetCellLook(1, 1, TCellLook::Error);
    // The width is the font size times the character count, so a 40-character error at size 8
    // gives 320.
    grid.SetColumnWidth(1, grid.FontSize() * static_cast<int>(Utf8Length(error)));
}

}  // namespace

void ShowSampleRows(TGridControl& grid, const TSourceOptions& source) {
    if (!source.SampleError.empty()) {
        ShowSampleError(grid, source.SampleError);
        return;
    }
    const std::vector<std::string>& columns = source.OriginColumns;
    const SampleRows& rows = source.SampleRowList;
    // The grid keeps at least 2 columns and 2 rows, so an empty sample still shows a blank row
    // under the captions; 3 columns and 5 rows give a 4 by 6 grid.
    grid.SetColumnCount(columns.empty() ? 2 : static_cast<int>(columns.size()) + 1);
    grid.SetRowCount(rows.empty() ? 2 : static_cast<int>(rows.size()) + 1);
    for (int c = 1; c < grid.ColumnCount(); ++c) {
        // Without column names every header is blank, and such a column keeps its width.
        const std::string header = columns.empty() ? std::string() : columns[static_cast<std::size_t>(c - 1)];
        grid.SetCell(0, c, header);
        if (!header.empty()) grid.SetColumnWidth(c, grid.FontSize() * static_cast<int>(Utf8Length(header)));
    }
    if (rows.empty()) {
        // The single blank row is cleared so that no earlier sample's values stay behind.
        for (int c = 0; c < grid.ColumnCount(); ++c) grid.SetCell(1, c, "");
        return;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        // Row numbers start at 1, matching the grid row, since row 0 is the header.
        grid.SetCell(row, 0, std::to_string(row));
        const std::vector<std::string>& values = rows[r];
        // Values beyond the named columns are not shown, and a short row leaves its last cells as
        // they were.
        const std::size_t shown = std::min(values.size(), columns.size());
        for (std::size_t c = 0; c < shown; ++c) {
            const int column = static_cast<int>(c) + 1;
            // SampleIsNull takes the sample's own indexes from 0, not the grid's.
            SetValueCell(grid, row, column, values[c], source.SampleIsNull(r, c));
            FitColumnToText(grid, column, values[c]);
        }
    }
}

// ---- TShowDataSourceController

void TShowDataSourceController::SetEnvironment(const TWizardEnvironment& environment) {
    TSourceController::SetEnvironment(environment);
    // The wrapped controller is made once; a later environment reaches the base but not the
    // existing wrapped controller.
    if (wrapped_) return;
    wrapped_ = ControllerAs<TSourceController>(environment.factory.NewSourceController(type_));
    wrapped_->SetEnvironment(environment);
    AddSubController(*wrapped_);
    wrapped_->SetOnChange([this](const void* sender) {
        // The sample is redrawn before the notice goes on, so listeners see the grid already
        // updated.
        ShowSample();
        NotifyChanged(sender);
    });
}

TSourceController& TShowDataSourceController::Wrapped() const {
    return PartOfEnvironment(wrapped_, TShowDataSourceController::kClassName);
}

void TShowDataSourceController::SetModel(TDataConvertModel& model) {
    TSourceController::SetModel(model);
    // The wrapped controller works on the same model object as this one.
    Wrapped().SetModel(model);
}

void TShowDataSourceController::InitUIForSubControllers() {
    TShowDataSourceUIPackage& package = BoundPackage<TShowDataSourceUIPackage>();
    Wrapped().BindUI(package.WrappedPackage());
    // This is null when the page has no sample grid, in which case ShowSample does nothing.
    grid_ = package.Grid();
}

void TShowDataSourceController::ModelToView() { ShowSample(); }

void TShowDataSourceController::ShowSample() {
    if (grid_) ShowSampleRows(*grid_, ModelAs<TSourceOptions>());
}

void TShowDataSourceController::SetSetType(const std::string& setType) {
    TSourceController::SetSetType(setType);
    Wrapped().SetSetType(setType);
}

// Only the wrapped controller acts on the selection; this one keeps no item of its own.
void TShowDataSourceController::SelectItem(const std::string& name) { Wrapped().SelectItem(name); }

// ---- T1ItemSourceSetController

void T1ItemSourceSetController::SetEnvironment(const TWizardEnvironment& environment) {
    TDataConvertController::SetEnvironment(environment);
    // As in TShowDataSourceController, the source controller is made only on the first
    // environment.
    if (source_) return;
    source_ = ControllerAs<TSourceController>(environment.factory.NewSourceController(type_));
    source_->SetEnvironment(environment);
    AddSubController(*source_);
    source_->SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

TSourceController& T1ItemSourceSetController::Source() const {
    return PartOfEnvironment(source_, T1ItemSourceSetController::kClassName);
}

void T1ItemSourceSetController::SetModel(TDataConvertModel& model) {
    auto* set = dynamic_cast<TSourceSetOptions*>(&model);
    // A model that is not a source set stops here with an error naming the expected and actual
    // classes.
    if (!set) ThrowWizardCastError(TDataConvertModel::kClassName, TSourceSetOptions::kClassName, model.ClassName());
    // The base gets the set's source, not the set, so Model() and the sample refresh work on the
    // source options.
    TDataConvertController::SetModel(set->Source());
    Source().SetModel(set->Source());
}

// The source controller binds the whole package of this page, since the set adds no controls of
// its own.
void T1ItemSourceSetController::InitUIForSubControllers() { Source().BindUI(*Package()); }

}  // namespace tabvane
