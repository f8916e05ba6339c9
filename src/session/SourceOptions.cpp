/*
 * Implements a source item's column selection, its sample and its preparation for a conversion.
 * The selection is kept as parallel vectors of 0-based positions and names; the file stores the
 * positions 1-based with "|" between them. PrepareConvert runs its steps in a fixed order:
 * BeforePrepare, ReadSample to fill OriginColumns, the name check, resolving names to positions,
 * the range check, the fallback to all columns, FillTableStruct and PrepareReader. DataReader then
 * gives the engine either the source reader itself or the column adapter wrapped around it.
 */
#include "session/SourceOptions.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"

#include <algorithm>
#include <charconv>

namespace tabvane {
namespace {

constexpr int kSampleRows = 10;
constexpr char kListSeparator[] = "|";

int ParsePosition(const std::string& text) {
    int value = 0;
    const std::string trimmed = Trim(text);
    // The whole trimmed text must be one int: "", "1x" and values out of int range all raise the
    // Error.
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
        throw Error("'" + text + "' is not a valid integer value");
    }
    return value;
}

}  // namespace

TSourceOptions::TSourceOptions() = default;
TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::Initialize(std::unique_ptr<TTableStruct> tableStruct, std::unique_ptr<TDataReader> reader) {
    tableStruct_ = std::move(tableStruct);
    reader_ = std::move(reader);
}

void TSourceOptions::SaveToFile(IniSection& section) const {
    std::vector<std::string> positions;
    // Positions are written 1-based, so index 0 is stored as "1"; LoadFromFile subtracts the 1
    // again.
    for (int index : ColumnIndexes) positions.push_back(std::to_string(index + 1));
    section.WriteString("Columns", JoinText(positions, kListSeparator));
    section.WriteString("SelectedColumnNames", JoinText(ColumnNames, kListSeparator));
    section.WriteBool("MapColumns", MapColumns);
}

void TSourceOptions::LoadFromFile(const IniSection& section) {
    const std::string columns = section.ReadString("Columns");
    // An empty or missing key leaves the current positions as they are instead of clearing them.
    if (!columns.empty()) {
        ColumnIndexes.clear();
        for (const std::string& entry : SplitText(columns, kListSeparator)) ColumnIndexes.push_back(ParsePosition(entry) - 1);
    }
    const std::string names = section.ReadString("SelectedColumnNames");
    if (!names.empty()) ColumnNames = SplitText(names, kListSeparator);
    MapColumns = section.ReadBool("MapColumns", false);
}

bool TSourceOptions::SameAs(const TDataConvertModel& other) const {
    // Any model that is not a TSourceOptions compares unequal.
    const auto* source = dynamic_cast<const TSourceOptions*>(&other);
    return source && source->ColumnIndexes == ColumnIndexes && source->ColumnNames == ColumnNames &&
           source->MapColumns == MapColumns;
}

std::string TSourceOptions::GetDescription() const {
    return TDataConvertModel::GetDescription() + "\r\n" + "Source:" + GetSourceText();
}

void TSourceOptions::ReadSample() {
    // Earlier results are cleared first so that a failed read leaves no columns, rows or error
    // from a previous sample.
    OriginColumns.clear();
    SampleRowList.clear();
    SampleNullList.clear();
    SampleError.clear();
    tableStruct_->Clear();
    PrepareSampleReader();
    reader_->OpenFirst(kSampleRows);
    SampleError = reader_->SampleError();
    for (int i = 0; i < reader_->ColumnCount(); ++i) OriginColumns.push_back(reader_->FieldName(i));
    // Up to ten rows, as far as the source has them: a source whose count
    // failed still gives its sample.
    const int total = reader_->TotalRows();
    // A negative total means the count failed. total 3 gives 3 rows wanted, total 50 gives 10 and
    // total -1 gives 10, so HasNext alone ends the loop.
    const int wanted = total >= 0 ? std::min(total, kSampleRows) : kSampleRows;
    for (int row = 0; row < wanted && reader_->HasNext(); ++row) {
        std::vector<std::string> values;
        std::vector<bool> nulls;
        for (int i = 0; i < static_cast<int>(OriginColumns.size()); ++i) {
            values.push_back(reader_->Value(i));
            nulls.push_back(reader_->IsNull(i));
        }
        SampleRowList.push_back(std::move(values));
        SampleNullList.push_back(std::move(nulls));
        // Next is called only between wanted rows, so the reader is not moved past the last row
        // taken.
        if (row + 1 < wanted) reader_->Next();
    }
    reader_->Close();
}

bool TSourceOptions::SampleIsNull(std::size_t row, std::size_t column) const {
    // Out-of-range rows or columns give false instead of failing.
    return row < SampleNullList.size() && column < SampleNullList[row].size() && SampleNullList[row][column];
}

void TSourceOptions::CheckColumnIndexes() {
    if (ColumnIndexes.empty()) return;
    const int last = OriginColumnCount() - 1;
    // One position past the last source column drops the whole selection; PrepareConvert then
    // selects every column.
    if (std::any_of(ColumnIndexes.begin(), ColumnIndexes.end(), [&](int index) { return index > last; })) {
        ColumnIndexes.clear();
    }
}

void TSourceOptions::CheckSelectedColumnsExist() const {
    // The sample reader keeps quiet about a source it cannot open.
    if (OriginColumns.empty() && !ColumnNames.empty()) {
        if (!SampleError.empty()) throw Error("The source " + GetSourceText() + " cannot be read: " + SampleError);
        throw Error("The source " + GetSourceText() + " gives no columns: it does not exist or cannot be read.");
    }
    for (const std::string& name : ColumnNames) {
        if (IndexOfColumn(name) < 0) {
            throw Error("The source column \"" + name + "\" no longer exists in " + GetSourceText() +
                        ". Map the columns of this item again.");
        }
    }
}

void TSourceOptions::PrepareConvert() {
    BeforePrepare();
    ReadSample();
    // The names say where the selected columns are now, also when the
    // source's columns moved since the session was saved.
    CheckSelectedColumnsExist();
    // This must follow ReadSample, because positions are looked up in the OriginColumns it fills.
    ResolveColumnIndexes();
    CheckColumnIndexes();
    // An empty selection means every column in source order.
    if (ColumnIndexes.empty()) SelectAllColumns();
    FillTableStruct();
    PrepareReader();
}

void TSourceOptions::FillTableStruct() {
    // When the source gave no columns, the structure is left as it is.
    if (!OriginColumns.empty()) tableStruct_->SetFieldNames(SelectedColumnNames());
}

bool TSourceOptions::TakesAllColumnsInOrder() const {
    // Names are compared trimmed: selected {" a", "b"} against source {"a", "b"} counts as all
    // columns in order, and the source reader is used directly.
    if (MatchColumnsByName() && !ColumnNames.empty()) {
        std::vector<std::string> selected, origin;
        for (const std::string& name : ColumnNames) selected.push_back(Trim(name));
        for (const std::string& name : OriginColumns) origin.push_back(Trim(name));
        return selected == origin;
    }
    // By position the selection must be exactly 0, 1, ..., n-1 over all n source columns.
    if (ColumnIndexes.size() != OriginColumns.size()) return false;
    for (std::size_t i = 0; i < ColumnIndexes.size(); ++i) {
        if (ColumnIndexes[i] != static_cast<int>(i)) return false;
    }
    return true;
}

TDataReader& TSourceOptions::DataReader() {
    if (TakesAllColumnsInOrder()) return *reader_;
    // Positions are resolved again from the names so the wrapper selects the columns where they
    // are now.
    ResolveColumnIndexes();
    return columnAdapter_.Wrap(*reader_, ColumnIndexes);
}

SampleRows TSourceOptions::SelectedSampleRows() const {
    SampleRows rows;
    for (const auto& sample : SampleRowList) {
        std::vector<std::string> values;
        for (int index : ColumnIndexes) {
            // A position that is negative or past the sample row gives an empty value instead of
            // failing.
            values.push_back(index >= 0 && static_cast<std::size_t>(index) < sample.size()
                                 ? sample[static_cast<std::size_t>(index)]
                                 : std::string());
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

std::string TSourceOptions::FieldTypesDescription() const {
    std::string lines;
    try {
        // FieldTypes can throw; the message then stands in the description instead of the type
        // lines.
        lines = JoinText(FieldTypes().ToLines(), "\r\n");
    } catch (const std::exception& error) {
        // A description is written to the log; it never stops a run.
        lines = error.what();
    }
    return "Source Field Types (TFieldType):\r\n" + lines;
}

void TSourceOptions::ClearColumns() {
    ColumnIndexes.clear();
    ColumnNames.clear();
}

void TSourceOptions::AddColumn(int position, const std::string& name) {
    // Position and name are pushed together to keep ColumnIndexes and ColumnNames parallel.
    ColumnIndexes.push_back(position);
    ColumnNames.push_back(name);
}

void TSourceOptions::SelectAllColumns() {
    ColumnIndexes.clear();
    for (int i = 0; i < OriginColumnCount(); ++i) ColumnIndexes.push_back(i);
    // The names are copied too, so the two vectors stay parallel.
    ColumnNames = OriginColumns;
}

bool TSourceOptions::IsColumnSelected(int position) const { return SelectedPosition(position) >= 0; }

int TSourceOptions::SelectedPosition(int position) const {
    const auto found = std::find(ColumnIndexes.begin(), ColumnIndexes.end(), position);
    // Gives the place within the selection: with ColumnIndexes {2, 0}, position 0 gives 1 and
    // position 1 gives -1.
    return found == ColumnIndexes.end() ? -1 : static_cast<int>(found - ColumnIndexes.begin());
}

std::vector<std::string> TSourceOptions::SelectedColumnNames() const {
    std::vector<std::string> names;
    for (int index : ColumnIndexes) {
        if (index < 0 || index >= OriginColumnCount()) {
            // The message counts columns from 1, as the session file does.
            throw Error("The selected source column " + std::to_string(index + 1) + " does not exist in " +
                        GetSourceText() + ".");
        }
        names.push_back(OriginColumns[static_cast<std::size_t>(index)]);
    }
    return names;
}

int TSourceOptions::IndexOfColumn(const std::string& name) const { return IndexOfName(OriginColumns, name); }

void TSourceOptions::ResolveColumnIndexes() {
    // Without names the positions loaded from the file stay in force.
    if (ColumnNames.empty()) return;
    ColumnIndexes.clear();
    for (const std::string& name : ColumnNames) ColumnIndexes.push_back(IndexOfColumn(name));
}

void TSourceOptions::ClearIfNotMapped() {
    // A selection is kept only when MapColumns is set.
    if (!MapColumns) ClearColumns();
}

}  // namespace tabvane
