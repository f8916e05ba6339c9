/*
 * Fills, reads and checks the column-mapping grid of a destination. TFieldMapController keeps the
 * source and destination options it is given without owning them (the destination becomes the
 * model), turns the grid into a "|" and ";" map string and back, and asks the destination's format
 * matcher for a row's format. TTableFieldMapController fills one row per source column, loads the
 * table's field list and proposes fields by name or by position. It also copies rows between the
 * options and the grid in ModelToView and ViewToModel. SourceChanged and DestChanged rebuild every
 * row before AutoMap, so anything already chosen in the grid is replaced.
 */
#include "uilogic/wizard/FieldMapController.h"

#include "log/NameValueList.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/SessionValueText.h"
#include "session/SourceOptions.h"
#include "session/TableDestOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/FieldMapPackage.h"

namespace tabvane {
namespace {

// The NULLIF text given to a row once it maps to a field.
constexpr char kNullText[] = "NULL";

// The name with every ".", ":" and "\" made "_".
std::string WithUnderscores(std::string name) {
    // Example: "a.b:c" becomes "a_b_c"; AutoMap tries this form when the plain name is not in the
    // field list.
    for (char& c : name) {
        if (c == '.' || c == ':' || c == '\\') c = '_';
    }
    return name;
}

}  // namespace

// ---- TFieldMapController

TFieldMapView& TFieldMapController::MapView() const {
    // Throws instead of returning null, so every caller may use the view directly.
    if (!View()) throw Error(ClassName() + " has no view.");
    return static_cast<TFieldMapView&>(*View());
}

std::string TFieldMapController::DetectFormat(const std::string& fieldName, int row) {
    // Without both options or a matcher the result is "", so ProposeFormat then empties the row's
    // format.
    if (!dest_ || !source_ || !dest_->FormatMatcher()) return {};
    return dest_->FormatMatcher()->MatchFieldFormat(fieldName, row, source_->SampleRowList);
}

void TFieldMapController::KeepDestOptions(TDestOptions& dest) {
    // Only the pointer is kept; the caller keeps the options alive for as long as the controller
    // uses them.
    dest_ = &dest;
    SetModel(dest);
}

void TFieldMapController::SetDestOptions(TDestOptions& dest) {
    KeepDestOptions(dest);
    // The table controller overrides SetDestOptions and skips this step; its WireView fills the
    // list instead.
    if (dest.FormatMatcher() && dest.FormatMatcher()->IsEnabled()) FillFormatList();
}

TSourceOptions& TFieldMapController::Source() const {
    if (!source_) throw Error(ClassName() + " has no source options.");
    return *source_;
}

TDestOptions& TFieldMapController::Dest() const {
    if (!dest_) throw Error(ClassName() + " has no destination options.");
    return *dest_;
}

void TFieldMapController::FillFormatList() {
    // Returns quietly when unbound, unlike MapView, so it may be called before a view exists.
    if (!View() || !dest_ || !dest_->FormatMatcher()) return;
    MapView().SetFormatList(dest_->FormatMatcher()->GetFormatNames());
}

std::string TFieldMapController::GridToMapString() const {
    const TFieldMapView& view = MapView();
    std::vector<std::string> entries;
    for (int row = 0; row < view.RowCount(); ++row) {
        // Following the header's flag texts, a ticked row that maps "id" to "ID" with no format
        // gives "-1;id;ID;;0".
        entries.push_back(std::string(FlagText(view.Include(row))) + ";" + view.SourceColumn(row) + ";" +
                          view.GetDestField(row) + ";" + view.Format(row) + ";" + FlagText(view.GetFlag(row)));
    }
    return JoinText(entries, "|");
}

void TFieldMapController::MapStringToGrid(const std::string& text) {
    // Rows are first rebuilt from the source and the field list is loaded, so SetDestField below
    // can find each stored name in the list.
    FillSourceColumns();
    FillDestFields();
    TFieldMapView& view = MapView();
    const std::vector<std::string> entries = SplitText(WithPartSeparators(text), "|");
    view.SetRowCount(static_cast<int>(entries.size()));
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const int row = static_cast<int>(e);
        std::vector<std::string> parts = SplitText(entries[e], ";");
        // The flag counts as stored only when the entry has all five parts.
        const bool hasFlag = parts.size() >= 5;
        // Short entries are padded with empty parts so the indexing below stays in range: "-1;a;b"
        // becomes ["-1","a","b","",""], which gives an empty format and leaves the flag untouched.
        parts.resize(std::max<std::size_t>(parts.size(), 5));
        view.SetInclude(row, ParseMapFlag(parts[0]));
        view.SetDestField(row, parts[2]);
        view.SetSourceColumn(row, parts[1]);
        view.SetFormat(row, parts[3]);
        if (hasFlag) view.SetFlag(row, ParseMapFlag(parts[4]));
    }
}

void TFieldMapController::ProposeFormat(const std::string& fieldName, int row) {
    // Overwrites any format already in the row, including an empty proposal.
    MapView().SetFormat(row, DetectFormat(fieldName, row));
}

// ---- TTableFieldMapController

TTableFieldMapView& TTableFieldMapController::TableMapView() const {
    return static_cast<TTableFieldMapView&>(MapView());
}

TTableDestOptions& TTableFieldMapController::TableDest() const {
    // A destination that is not a table destination is passed to ThrowWizardCastError with the
    // expected and actual class names.
    auto* dest = dynamic_cast<TTableDestOptions*>(&Dest());
    if (!dest) ThrowWizardCastError(TDataConvertModel::kClassName, TTableDestOptions::kClassName, Dest().ClassName());
    return *dest;
}

void TTableFieldMapController::CreateView() {
    TFieldMapUIPackage& package = BoundPackage<TFieldMapUIPackage>();
    // The NULLIF column is shown only when the environment's factory supports NULLIF.
    SetView(package.NewTableView(Environment().factory.SupportsNullIf()));
}

void TTableFieldMapController::WireView() {
    TFieldMapController::WireView();
    FillFormatList();
    TableMapView().OnDestFieldChosen([this](int row, const std::string& field) { DestFieldChosen(row, field); });
}

void TTableFieldMapController::DestFieldChosen(int row, const std::string& field) {
    // Every field mapped on the page writes a source text "NULL" as NULL.
    if (!field.empty() && MapView().NullIf(row).empty()) MapView().SetNullIf(row, kNullText);
    // Runs on every choice, so a format the user typed earlier is replaced.
    ProposeFormat(field, row);
}

bool TTableFieldMapController::ValidateModel() {
    const TTableDestOptions& dest = TableDest();
    const std::string& key = dest.UpdateKeyName();
    // The check passes when there is no update key or when the load type does not need one.
    if (key.empty() || !LoadTypeNeedsKey(dest.LoadTypeName())) return true;
    const TFieldMapView& view = MapView();
    for (int row = 0; row < view.RowCount(); ++row) {
        // Only ticked rows count, and the names are compared exactly with ==.
        if (view.Include(row) && view.GetDestField(row) == key) return true;
    }
    Environment().services.ShowMessage("Please check Update Key: " + key);
    return false;
}

void TTableFieldMapController::FillSourceColumns() {
    TFieldMapView& view = MapView();
    // Without source options the grid is emptied to zero rows.
    const std::vector<std::string> columns = SourceOptions() ? SourceOptions()->OriginColumns
                                                             : std::vector<std::string>();
    view.SetRowCount(static_cast<int>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int row = static_cast<int>(i);
        view.SetInclude(row, true);
        view.SetSourceColumn(row, columns[i]);
        // An earlier field choice is cleared, so the field list must be filled again before names
        // can be set.
        view.SetDestField(row, "");
        view.SetNullIf(row, kNullText);
    }
}

// TableDest throws when the destination is not a table destination.
void TTableFieldMapController::FillDestFields() { TableMapView().SetDestFieldList(TableDest().AllFieldNames()); }

void TTableFieldMapController::SetDestOptions(TDestOptions& dest) { KeepDestOptions(dest); }

void TTableFieldMapController::AutoMap() {
    TTableFieldMapView& view = TableMapView();
    const std::vector<std::string> fields = view.DestFieldList();
    const int rows = view.RowCount();
    // Stops when there are no fields or rows, or when the source has fewer origin columns than the
    // grid has rows; this keeps the OriginColumns index below in range.
    if (fields.empty() || rows == 0 || !SourceOptions() || SourceOptions()->OriginColumnCount() < rows) return;
    const bool sameCount = static_cast<int>(fields.size()) == rows;
    for (int row = 0; row < rows; ++row) {
        // All three cells are cleared first, so a row with no match ends blank, with no NULLIF
        // text.
        view.SetDestField(row, "");
        view.SetFormat(row, "");
        view.SetNullIf(row, "");
        const std::string name = Trim(SourceOptions()->OriginColumns[static_cast<std::size_t>(row)]);
        // The exact name is tried before the underscore form, and a later candidate is tried only
        // while the field is still empty. Example: " order.date " trims to "order.date"; if only
        // "order_date" is in the list, that name is chosen.
        for (const std::string& candidate : {name, WithUnderscores(name)}) {
            if (view.GetDestField(row).empty() && IndexOfName(fields, candidate) >= 0) view.SetDestField(row, candidate);
        }
        // The position fallback applies only when the field and row counts are equal. With 3 and
        // 3, an unmatched row 1 takes fields[1], even if another row already matched that name by
        // its own name.
        if (view.GetDestField(row).empty() && sameCount) view.SetDestField(row, fields[static_cast<std::size_t>(row)]);
        const std::string field = view.GetDestField(row);
        if (field.empty()) continue;
        view.SetNullIf(row, kNullText);
        ProposeFormat(field, row);
    }
}

void TTableFieldMapController::SourceChanged() {
    // Keeps the current field list; DestChanged reloads it as well.
    FillSourceColumns();
    AutoMap();
}

void TTableFieldMapController::DestChanged() {
    FillSourceColumns();
    FillDestFields();
    AutoMap();
}

void TTableFieldMapController::ModelToView() {
    // All the grid changes below happen while quiet is alive.
    const SuspendedEvents quiet(View());
    TFieldMapView& view = MapView();
    TSourceOptions& source = Source();
    TDestOptions& dest = Dest();
    view.SetMapColumns(source.MapColumns);
    // When columns are not mapped, the rows are left as they are.
    if (!view.MapColumns()) return;
    FillSourceColumns();
    FillDestFields();
    // Resolved before IsColumnSelected and SelectedPosition are queried below.
    source.ResolveColumnIndexes();
    int i = 0;
    for (int row = 0; row < view.RowCount(); ++row) {
        // With a selection, unselected rows are unticked and lose their field; with no selection,
        // every row is included.
        if (source.SelectedColumnCount() > 0 && !source.IsColumnSelected(row)) {
            view.SetInclude(row, false);
            view.SetDestField(row, "");
            continue;
        }
        view.SetInclude(row, true);
        if (dest.FieldCount() > 0) {
            // A position the selection lacks (-1) or the fields lack maps
            // the row to no field.
            const int k = dest.FieldCount() < view.RowCount() ? i : source.SelectedPosition(i);
            const bool known = k >= 0 && k < dest.FieldCount();
            view.SetDestField(row, known ? dest.FieldName(k) : "");
            view.SetFormat(row, known ? dest.FieldFormat(k) : "");
            view.SetNullIf(row, known ? dest.FieldNullIf(k) : "");
        }
        ++i;
    }
}

void TTableFieldMapController::ViewToModel() {
    TFieldMapView& view = MapView();
    TSourceOptions& source = Source();
    TDestOptions& dest = Dest();
    // MapColumns is written back even when false, but then the column and field lists are left
    // untouched.
    source.MapColumns = view.MapColumns();
    if (!source.MapColumns) return;
    // Both lists are rebuilt in grid order from ticked rows only, so the n-th added column and the
    // n-th field belong together.
    source.ClearColumns();
    dest.ClearFields();
    for (int row = 0; row < view.RowCount(); ++row) {
        if (!view.Include(row)) continue;
        source.AddColumn(row, view.SourceColumn(row));
        dest.AddField({view.GetDestField(row), view.Format(row), view.NullIf(row)});
    }
}

}  // namespace tabvane
