/*
 * Presents an open Query as a Qt table model that reads records lazily in blocks of kBlockRows.
 * Attach resets the model, copies the field descriptions and reads the first block; Qt views then
 * call canFetchMore and fetchMore for further blocks, and FetchAll drains the query when every row
 * is needed. Each cell is stored as an optional string with null as nullopt, and is turned into
 * display text only when it is read, where byte and blob fields are shown as hex and nulls get
 * their own text, colour and font.
 */
#include "ui/QueryRowsModel.h"

#include "access/Query.h"
#include "log/StringHelpers.h"
#include "ui/CellLook.h"
#include "ui/QtText.h"

namespace tabvane {
namespace {

// Byte and blob values are stored as raw bytes and converted to hex only when shown.
bool ShownAsHex(TFieldType type) {
    return type == TFieldType::ftBytes || type == TFieldType::ftVarBytes || IsBlobType(type);
}

}  // namespace

TQueryRowsModel::TQueryRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TQueryRowsModel::Attach(Query& query) {
    beginResetModel();
    // The previous query's callback is cleared so it cannot later fetch into a model that now
    // shows another query.
    if (query_) query_->SetGiveWay({});
    query_ = &query;
    // A server that takes one result at a time runs nothing else on the
    // connection while this cursor is open: the grid then reads the rest.
    query_->SetGiveWay([this] { FetchAll(); });
    columns_.clear();
    rows_.clear();
    // Field descriptions are copied once, so columnCount stays fixed until the next Attach or
    // Detach.
    for (int column = 0; column < query.FieldCount(); ++column) columns_.push_back(query.Field(column));
    // Only the first block is read here; further rows come through fetchMore.
    rows_ = Read(kBlockRows);
    endResetModel();
}

void TQueryRowsModel::Detach() {
    beginResetModel();
    if (query_) query_->SetGiveWay({});
    query_ = nullptr;
    columns_.clear();
    rows_.clear();
    endResetModel();
}

std::vector<TQueryRowsModel::Row> TQueryRowsModel::Read(int count) {
    std::vector<Row> rows;
    // A detached or closed query yields no rows, which also stops fetchMore.
    if (!query_ || !query_->Active()) return rows;
    // The query stands on its first record after opening; a record is
    // taken, then the query moves on.
    while (count-- > 0 && !query_->Eof()) {
        Row row;
        row.reserve(columns_.size());
        for (int column = 0; column < static_cast<int>(columns_.size()); ++column) {
            // Null is kept as nullopt, apart from an empty string, so data can show its null text
            // for it.
            if (query_->IsNull(column)) {
                row.emplace_back(std::nullopt);
            } else {
                row.emplace_back(query_->AsText(column));
            }
        }
        rows.push_back(std::move(row));
        query_->Next();
    }
    return rows;
}

// Each pass reads one block through fetchMore, so views see ordinary row insertions, until the
// query reaches Eof.
void TQueryRowsModel::FetchAll() {
    while (canFetchMore(QModelIndex())) fetchMore(QModelIndex());
}

std::optional<std::string> TQueryRowsModel::RawValue(int row, int column) const {
    // Out-of-range positions read as nullopt, the same as a null cell.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return std::nullopt;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

TFieldType TQueryRowsModel::FieldType(int column) const {
    // Out-of-range columns report ftUnknown rather than reading past columns_.
    if (column < 0 || column >= columnCount()) return TFieldType::ftUnknown;
    return columns_[static_cast<std::size_t>(column)].type;
}

int TQueryRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TQueryRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

std::string TQueryRowsModel::Label(int column) const {
    return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].name : std::string();
}

std::string TQueryRowsModel::Value(std::int64_t row, int column) const {
    const std::optional<std::string> value = RawValue(static_cast<int>(row), column);
    if (!value) return {};
    // A null or out-of-range cell gives an empty string.
    return ShownAsHex(FieldType(column)) ? BytesToHex(*value) : *value;
}

QVariant TQueryRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The null check decides all three roles: the null text, its colour and its font, or the value
    // with default styling.
    const bool null = !RawValue(index.row(), index.column()).has_value();
    switch (role) {
        case Qt::DisplayRole: return null ? kNullCellText : Q(Value(index.row(), index.column()));
        case Qt::ForegroundRole: return null ? QVariant(QBrush(NullCellColour())) : QVariant();
        case Qt::FontRole: return null ? QVariant(NullCellFont()) : QVariant();
        default: return {};
    }
}

QVariant TQueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers number from 1, so model row 0 shows as 1.
    if (orientation == Qt::Vertical) return section + 1;
    return Q(Label(section));
}

bool TQueryRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && query_ && query_->Active() && !query_->Eof();
}

void TQueryRowsModel::fetchMore(const QModelIndex& parent) {
    // Guarded again because FetchAll and Qt views both call this directly.
    if (!canFetchMore(parent)) return;
    std::vector<Row> more = Read(kBlockRows);
    // An empty read sends no insert signals, since beginInsertRows with an empty range would be
    // invalid.
    if (more.empty()) return;
    const int first = rowCount();
    // With 100 rows held and 50 read, the range announced is rows 100 to 149.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
    for (Row& row : more) rows_.push_back(std::move(row));
    endInsertRows();
}

}  // namespace tabvane
