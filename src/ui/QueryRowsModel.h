#pragma once

#include "access/Backend.h"
#include "uilogic/DBGridSelectOptions.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <vector>

namespace tabvane {

class Query;

// The rows of an open query for a read-only grid: its columns, and its
// records fetched from the forward-only query in blocks as the grid
// scrolls (canFetchMore / fetchMore). Records are numbered from 1 in the
// vertical header. Binary values show as hexadecimal, NULL as a grey
// "NULL" (CellLook.h), empty text as nothing; "Copy" gives a NULL as empty
// text.
//
// The query is borrowed and must stay open while attached; Detach before
// it closes or goes. While attached, the grid reads the rest of the
// query's records when another statement must run on its connection and
// the server takes one result at a time (Query::SetGiveWay).
class TQueryRowsModel : public QAbstractTableModel, public GridRows {
    Q_OBJECT
public:
    static constexpr int kBlockRows = 200;

    explicit TQueryRowsModel(QObject* parent = nullptr);

    // Shows the query's columns and its first block of records.
    void Attach(Query& query);
    // No columns, no records.
    void Detach();
    // Fetches every record left in the query.
    void FetchAll();

    // The value as it was read (binary values as their bytes); none for
    // NULL or a cell outside the records.
    std::optional<std::string> RawValue(int row, int column) const;
    TFieldType FieldType(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // GridRows: what "Copy" reads (after FetchAll).
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    std::string Label(int column) const override;
    std::int64_t RowCount() const override { return static_cast<std::int64_t>(rows_.size()); }
    std::string Value(std::int64_t row, int column) const override;

private:
    using Row = std::vector<std::optional<std::string>>;
    // Reads up to count records from the query.
    std::vector<Row> Read(int count);

    Query* query_ = nullptr;
    std::vector<ColumnInfo> columns_;
    std::vector<Row> rows_;
};

}  // namespace tabvane
