/*
 * Three column controllers share one view over the package's item grid and move its rows to and
 * from the session's n-to-n item map. The source column lists the chosen source tables with their
 * Include ticks. The destination column proposes or restores each row's table. The fields column
 * keeps one field map per row whose destination already exists, in FieldsMaps keyed by the source
 * name. ValidateModel of each refuses with a message and focuses the row at fault. The fields
 * controller needs CreateView before its mapper or its click handler can be used.
 */
#include "uilogic/wizard/ItemMapColumns.h"

#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "schema/TableCreator.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/SessionValueText.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/FieldsMapper.h"
#include "uilogic/wizard/ItemMapPackage.h"

#include <algorithm>

namespace tabvane {
namespace {

// The package's column indices, so the view, the click handlers and the package agree on which
// column is which.
constexpr int kInclude = TItemMapUIPackage::kIncludeColumn;
constexpr int kSource = TItemMapUIPackage::kSourceColumn;
constexpr int kDest = TItemMapUIPackage::kDestColumn;
constexpr int kFields = TItemMapUIPackage::kFieldsColumn;

// The source item without its path (up to the last "\" or ":") and
// without the first occurrence of its extension (from the last ".").
std::string BaseName(const std::string& item) {
    // Example: "C:\in\Orders.csv" becomes "Orders.csv" after the path step, then "Orders" once
    // ".csv" is erased.
    std::string base = item;
    const std::size_t path = base.find_last_of("\\:");
    if (path != std::string::npos) base = base.substr(path + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) {
        const std::string extension = base.substr(dot);
        base.erase(base.find(extension), extension.size());
    }
    return base;
}

}  // namespace

bool IsExistingDestItem(const std::string& name) { return !name.empty() && name != kToBeCreated; }

// ---- TItemMapGridView

void TItemMapGridView::ListSourceItems(const std::vector<std::string>& names) {
    grid_.ListTickedNames(kInclude, kSource, names);
}

bool TItemMapGridView::Include(int row) const { return grid_.Checked(row, kInclude); }

void TItemMapGridView::SetInclude(int row, bool include) { grid_.SetChecked(row, kInclude, include); }

std::string TItemMapGridView::SourceItem(int row) const { return grid_.Cell(row, kSource); }

std::string TItemMapGridView::DestItem(int row) const { return grid_.Cell(row, kDest); }

void TItemMapGridView::SetDestItem(int row, const std::string& name) { grid_.SetCell(row, kDest, name); }

std::vector<std::string> TItemMapGridView::DestList() const { return grid_.ListItems(kDest); }

void TItemMapGridView::SetDestList(const std::vector<std::string>& names) { grid_.SetListItems(kDest, names); }

void TItemMapGridView::FocusRow(int row) {
    grid_.Focus();
    grid_.SelectRow(row);
}

// ---- TItemMapColumnController

void TItemMapColumnController::CreateView() {
    // Each column controller makes its own view over the same grid, so all three read and write
    // the same rows.
    SetView(std::make_unique<TItemMapGridView>(BoundPackage<TItemMapUIPackage>().Grid()));
}

// The static_cast relies on CreateView having set a TItemMapGridView; every derived CreateView
// calls this base first.
TItemMapGridView& TItemMapColumnController::GridView() const { return static_cast<TItemMapGridView&>(*View()); }

TNToNItemMapOptions& TItemMapColumnController::Map() const {
    return ModelAs<TNToNItemMapOptions>();
}

TNItemSourceSetOptions& TItemMapColumnController::SourceSet() const {
    // A set of another kind goes to ThrowWizardCastError with the base, the needed and the actual
    // class names.
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(&Map().SourceSet());
    if (!set) {
        ThrowWizardCastError(TSourceSetOptions::kClassName, TNItemSourceSetOptions::kClassName,
                             Map().SourceSet().ClassName());
    }
    return *set;
}

TNItemDestSetOptions& TItemMapColumnController::DestSet() const {
    auto* set = dynamic_cast<TNItemDestSetOptions*>(&Map().DestSet());
    if (!set) {
        ThrowWizardCastError(TDestSetOptions::kClassName, TNItemDestSetOptions::kClassName,
                             Map().DestSet().ClassName());
    }
    return *set;
}

TTableItemMapDestColumnOptions& TItemMapColumnController::DestColumns() const {
    auto* columns = dynamic_cast<TTableItemMapDestColumnOptions*>(&Map().DestColumns());
    if (!columns) {
        ThrowWizardCastError(TItemMapDestColumnOptions::kClassName, TTableItemMapDestColumnOptions::kClassName,
                             Map().DestColumns().ClassName());
    }
    return *columns;
}

// Returns false so that validators can end with "return Refuse(...)".
bool TItemMapColumnController::Refuse(const std::string& message, int row) const {
    Environment().services.ShowMessage(message);
    GridView().FocusRow(row);
    return false;
}

// ---- TTableItemMapSourceColumnController

void TTableItemMapSourceColumnController::CreateView() {
    TItemMapColumnController::CreateView();
    // Only the button of the Source Item column shows data; buttons of other columns are ignored
    // here.
    GridView().Grid().OnCellButton([this](int row, int column) {
        if (column == kSource) ShowSourceData(row);
    });
}

void TTableItemMapSourceColumnController::ShowSourceData(int row) {
    TDBObjectFactory& source = Environment().factory.Context().SourceDB();
    // The source dictionary qualifies the row's table name, with an empty first part, for a
    // "select *" over all its rows.
    const std::string sql = "select * from " + source.GetDictionary().QualifiedName("", GridView().SourceItem(row));
    Environment().windows.ShowQueryModal(source, true, sql);
}

void TTableItemMapSourceColumnController::SourceChanged() {
    // Rebuilds every row, so destination choices made in the grid before are lost.
    GridView().ListSourceItems(SourceSet().Choice().ChosenItems());
}

void TTableItemMapSourceColumnController::ModelToView() {
    TItemMapGridView& view = GridView();
    const std::vector<TItemMapItem>& items = Map().Items;
    // A first fill takes the rows from the map and ticks all of them, whatever each item's
    // Selected says. Later calls only change ticks: rows whose source is not in the map are
    // unticked, and map items without a row are not added.
    if (view.RowCount() == 0) {
        std::vector<std::string> names;
        for (const TItemMapItem& item : items) names.push_back(item.SourceName);
        view.ListSourceItems(names);
        return;
    }
    for (int row = 0; row < view.RowCount(); ++row) {
        const std::string name = view.SourceItem(row);
        view.SetInclude(row, std::any_of(items.begin(), items.end(),
                                         [&name](const TItemMapItem& item) { return item.SourceName == name; }));
    }
}

void TTableItemMapSourceColumnController::ViewToModel() {
    // Items is replaced whole with ticked rows only, each with an empty destination; the
    // destination column's ViewToModel writes the destinations from the grid when it runs.
    std::vector<TItemMapItem> items;
    for (int row = 0; row < GridView().RowCount(); ++row) {
        if (GridView().Include(row)) items.push_back({true, GridView().SourceItem(row), ""});
    }
    Map().Items = std::move(items);
}

bool TTableItemMapSourceColumnController::ValidateModel() {
    for (int row = 0; row < GridView().RowCount(); ++row) {
        if (GridView().Include(row)) return true;
    }
    // With nothing ticked, the focus goes to the first row.
    return Refuse("please select items", 0);
}

// ---- TTableItemMapDestColumnController

void TTableItemMapDestColumnController::CreateView() {
    TItemMapColumnController::CreateView();
    // Fills the list at once, so MatchRows and ModelToView find entries to choose from.
    DestChanged();
}

void TTableItemMapDestColumnController::DestChanged() {
    // A reference dynamic_cast throws std::bad_cast when the container is not a schema container.
    auto& container = dynamic_cast<TSchemaContainOptions&>(DestSet().Container());
    std::vector<std::string> names = container.TableNames();
    // "To Be Created" is added last, so any row can choose it.
    names.push_back(kToBeCreated);
    GridView().SetDestList(names);
}

std::string TTableItemMapDestColumnController::ConvertTableName(const std::string& name) const {
    // A table creator for the destination database type gives the name that database would use; a
    // new one is made on every call.
    const std::unique_ptr<TTableCreator> creator =
        NewTableCreator(Environment().factory.Context().DestDB().GetDBType());
    return creator->ConvertTableName(name);
}

void TTableItemMapDestColumnController::MatchRows() {
    TItemMapGridView& view = GridView();
    const std::vector<std::string> list = view.DestList();
    if (view.RowCount() == 0 || list.empty()) return;
    for (int row = 0; row < view.RowCount(); ++row) {
        const std::string base = BaseName(view.SourceItem(row));
        // The base name is looked up first; if it is missing, its converted form is tried, and if
        // that is missing too the row gets "To Be Created".
        int position = IndexOfName(list, base);
        if (position < 0) position = IndexOfName(list, ConvertTableName(base));
        // Every row is ticked again here, including rows the user unticked.
        view.SetInclude(row, true);
        view.SetDestItem(row, position < 0 ? std::string(kToBeCreated) : list[static_cast<std::size_t>(position)]);
    }
}

void TTableItemMapDestColumnController::ModelToView() {
    TItemMapGridView& view = GridView();
    const std::vector<std::string> list = view.DestList();
    const std::vector<TItemMapItem>& items = Map().Items;
    for (int row = 0; row < view.RowCount(); ++row) {
        const std::string source = view.SourceItem(row);
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&source](const TItemMapItem& each) { return each.SourceName == source; });
        // A row whose source has no item in the map is unticked and its destination cell is left
        // as it is.
        if (item == items.end()) {
            view.SetInclude(row, false);
            continue;
        }
        view.SetInclude(row, item->Selected);
        std::string name = item->DestName;
        // Example: an item {true, "Orders", "To Be Created"} with "Orders" in the list shows
        // "Orders", because a table named exactly like the source is preferred over creating one.
        if (name == kToBeCreated && PositionOf(list, source) >= 0) name = source;
        // A saved name that is no longer in the list, such as a table dropped since, falls back to
        // "To Be Created".
        view.SetDestItem(row, PositionOf(list, name) >= 0 ? name : std::string(kToBeCreated));
    }
}

void TTableItemMapDestColumnController::ViewToModel() {
    std::vector<TItemMapItem> items;
    for (int row = 0; row < GridView().RowCount(); ++row) {
        // One item per row, unticked rows included, with Selected carrying the tick, so the
        // destination of an unticked row is kept. Row i is item i, and ShowResults relies on that
        // order.
        items.push_back({GridView().Include(row), GridView().SourceItem(row), GridView().DestItem(row)});
    }
    Map().Items = std::move(items);
}

bool TTableItemMapDestColumnController::ValidateModel() {
    for (int row = 0; row < GridView().RowCount(); ++row) {
        // Only an empty destination is refused; "To Be Created" passes.
        if (GridView().Include(row) && GridView().DestItem(row).empty()) {
            // Row numbers in the message count from 1.
            return Refuse("please config dest table #" + std::to_string(row + 1), row);
        }
    }
    return true;
}

void TTableItemMapDestColumnController::ShowResults() {
    TItemMapGridView& view = GridView();
    const std::size_t known = Map().Items.size();
    // Rows past the map's items are skipped, because DestNameOf is read by row index.
    for (int row = 0; row < view.RowCount() && static_cast<std::size_t>(row) < known; ++row) {
        if (!view.Include(row) || view.DestItem(row) != kToBeCreated) continue;
        const std::string created = DestColumns().DestNameOf(row);
        // An empty name or one still "To Be Created" means the run made no table for the row, so
        // the row is left unchanged.
        if (created.empty() || created == kToBeCreated) continue;
        std::vector<std::string> list = view.DestList();
        // The created name is added to the list before it is set, since the cell shows entries of
        // that list.
        if (PositionOf(list, created) < 0) {
            list.push_back(created);
            view.SetDestList(list);
        }
        view.SetDestItem(row, created);
    }
}

// ---- TTableItemMapFiledsConfigColumnController

TTableItemMapFiledsConfigColumnController::TTableItemMapFiledsConfigColumnController() = default;
// Defined here, where TFieldsMapper is complete, because std::unique_ptr needs the full type to
// delete it.
TTableItemMapFiledsConfigColumnController::~TTableItemMapFiledsConfigColumnController() = default;

void TTableItemMapFiledsConfigColumnController::CreateView() {
    TItemMapColumnController::CreateView();
    // The mapper is built once, at view creation, on the sets' current source and destination and
    // on FieldsMaps.
    mapper_ = std::make_unique<TFieldsMapper>(Environment(), SourceSet().Source(), DestSet().Dest(),
                                              DestColumns().FieldsMaps);
    // Only clicks in the Fields column open the editor; clicks in other columns are ignored.
    GridView().Grid().OnCellClick([this](int row, int column) {
        if (column == kFields) EditFields(row);
    });
}

TFieldsMapper& TTableItemMapFiledsConfigColumnController::Mapper() const {
    // Thrown when Mapper is used before CreateView.
    if (!mapper_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return *mapper_;
}

void TTableItemMapFiledsConfigColumnController::ConfigureRow(int row) {
    const std::string source = GridView().SourceItem(row);
    const int chosen = SourceSet().IndexOfItem(source);
    // If the source set does not know the item by name, the row index is used as the item index.
    SourceSet().SelectItem(chosen < 0 ? row : chosen);
    const std::string dest = GridView().DestItem(row);
    DestSet().ConfigureDest({dest, dest});
}

void TTableItemMapFiledsConfigColumnController::RefreshRow(int row) {
    ConfigureRow(row);
    // Set overwrites any map edited before for this source name.
    DestColumns().FieldsMaps.Set(GridView().SourceItem(row), Mapper().AutoMapString());
}

void TTableItemMapFiledsConfigColumnController::Refresh() {
    for (int row = 0; row < GridView().RowCount(); ++row) {
        // Rows with an empty or "To Be Created" destination are skipped: there are no destination
        // fields to map yet.
        if (IsExistingDestItem(GridView().DestItem(row))) RefreshRow(row);
    }
}

void TTableItemMapFiledsConfigColumnController::ModelToView() {
    for (int row = 0; row < GridView().RowCount(); ++row) {
        // Unlike Refresh, only missing maps are filled, so maps edited by hand are kept.
        if (IsExistingDestItem(GridView().DestItem(row)) && !DestColumns().FieldsMaps.Has(GridView().SourceItem(row))) {
            RefreshRow(row);
        }
    }
}

void TTableItemMapFiledsConfigColumnController::EditFields(int row) {
    // A row without a destination table has no fields to map: the same
    // answer as for a table still to be created.
    if (!IsExistingDestItem(GridView().DestItem(row))) {
        Environment().services.ShowMessage("You need choice a destination item before config fields.");
        return;
    }
    // Points the sets at this row's tables before the mapper is used.
    ConfigureRow(row);
    const std::string source = GridView().SourceItem(row);
    // The map is stored only when Edit returns true and the row still names an existing table;
    // otherwise FieldsMaps stays as it was.
    if (Mapper().Edit(source) && IsExistingDestItem(GridView().DestItem(row))) {
        DestColumns().FieldsMaps.Set(source, Mapper().GetMapString());
    }
}

bool TTableItemMapFiledsConfigColumnController::CheckRow(int row) {
    const std::string source = GridView().SourceItem(row);
    // Example: row 0 with source "Orders" gives the prefix "please config table #1 Orders".
    const std::string table = "please config table #" + std::to_string(row + 1) + " " + source;
    const NameValueList& maps = DestColumns().FieldsMaps;
    // An empty map (a source whose columns could not be read) maps nothing.
    if (!maps.Has(source) || maps.Value(source).empty()) return Refuse(table + " fields", row);
    // Entries are split on "|" and their parts on ";": the first part is the include flag, then
    // the source column, then the field.
    const std::vector<std::string> entries = SplitText(WithPartSeparators(maps.Value(source)), "|");
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // A hand-edited entry may lack parts: they read as empty.
        std::vector<std::string> parts = SplitText(entries[e], ";");
        // Pads to at least three parts so that parts[1] and parts[2] exist even for a short entry.
        parts.resize(std::max<std::size_t>(parts.size(), 3));
        bool included = false;
        try {
            included = ParseMapFlag(parts[0]);
        } catch (const std::exception& error) {
            // The parser's own message is shown with the entry number, counting from 1.
            return Refuse(table + " field #" + std::to_string(e + 1) + ": " + error.what(), row);
        }
        if (included && (parts[1].empty() || parts[2].empty())) {
            return Refuse(table + " field #" + std::to_string(e + 1) + " " + parts[1], row);
        }
    }
    return true;
}

bool TTableItemMapFiledsConfigColumnController::ValidateModel() {
    for (int row = 0; row < GridView().RowCount(); ++row) {
        // Only ticked rows with an existing destination are checked; the first failing row stops
        // the check, so later rows are not examined.
        if (GridView().Include(row) && IsExistingDestItem(GridView().DestItem(row)) && !CheckRow(row)) return false;
    }
    return true;
}

}  // namespace tabvane
