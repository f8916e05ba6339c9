#pragma once

#include "engine/DataReader.h"
#include "engine/FilterDataReader.h"
#include "schema/SampleRows.h"
#include "schema/TableStruct.h"
#include "session/DataConvertModel.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// What one conversion item reads: a table or a query of the source, which
// of its columns are converted and in which order, and a sample of its
// rows. At conversion time it prepares the reader and the column
// structure the engine uses. Subclasses say what the source is.
//
// Columns are selected by position in OriginColumns (ColumnIndexes) and by
// name (ColumnNames); an empty selection means every column in source
// order. A selected column the source no longer has fails the item with a
// message naming it, rather than pairing another column with its
// destination field.
class TSourceOptions : public TDataConvertModel {
public:
    static constexpr const char* kClassName = "TSourceOptions";

    TSourceOptions();
    ~TSourceOptions() override;

    std::string SetType = "SetType1To1";
    std::string ItemName;
    std::string DestItemName;
    bool MapColumns = false;
    std::vector<int> ColumnIndexes;        // 0-based positions in OriginColumns
    std::vector<std::string> ColumnNames;  // parallel to ColumnIndexes
    std::vector<std::string> OriginColumns;
    SampleRows SampleRowList;
    // Which sample values are NULL (their text is ""), by row and column.
    std::vector<std::vector<bool>> SampleNullList;
    // Why the source gave no sample: the source's error; empty when it did.
    std::string SampleError;
    bool SampleIsNull(std::size_t row, std::size_t column) const;

    // Keys "Columns" (positions + 1, "|" between), "SelectedColumnNames"
    // ("|" between) and "MapColumns".
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    // Positions, names and MapColumns equal.
    bool SameAs(const TDataConvertModel& other) const override;
    // The model description, CR LF, "Source:" + GetSourceText.
    std::string GetDescription() const override;

    // Reads OriginColumns and up to 10 sample rows from the source.
    virtual void ReadSample();
    // The reader the engine reads: the source reader itself when every
    // column is taken in source order, else a column-selecting wrapper.
    virtual TDataReader& DataReader();
    virtual void FillTableStruct();
    virtual void CheckColumnIndexes();
    virtual bool MatchColumnsByName() const { return true; }
    virtual void BeforePrepare() {}
    virtual std::string GetSourceText() const = 0;
    virtual std::string GetItemName() const = 0;
    virtual void SetItemName(const std::string& name) = 0;

    // Readies sample, selection, structure and reader for a conversion.
    void PrepareConvert();
    void ClearColumns();
    void AddColumn(int position, const std::string& name);
    void SelectAllColumns();
    bool IsColumnSelected(int position) const;
    int SelectedPosition(int position) const;
    std::vector<std::string> SelectedColumnNames() const;
    int SelectedColumnCount() const { return static_cast<int>(ColumnIndexes.size()); }
    int OriginColumnCount() const { return static_cast<int>(OriginColumns.size()); }
    int IndexOfColumn(const std::string& name) const;
    // Rebuilds the positions from the names when there are names.
    void ResolveColumnIndexes();
    void ClearIfNotMapped();
    void RefreshTableStruct() { FillTableStruct(); }
    NameValueList FieldTypes() const { return tableStruct_->GetFieldTypeNames(); }
    std::vector<ColumnInfo> FieldColumns() const { return tableStruct_->GetFieldColumns(); }
    // The sample rows cut to the selected columns, in selection order: the
    // values the writer receives, one column per destination field.
    SampleRows SelectedSampleRows() const;

    TTableStruct& TableStruct() { return *tableStruct_; }
    TDataReader& Reader() { return *reader_; }

protected:
    // Called by the subclass's constructor: the structure and the reader.
    void Initialize(std::unique_ptr<TTableStruct> tableStruct, std::unique_ptr<TDataReader> reader);
    virtual void PrepareReader() = 0;
    virtual void PrepareSampleReader() { PrepareReader(); }
    // Error when a selected column name is not in OriginColumns.
    void CheckSelectedColumnsExist() const;
    // A heading line, CR LF, and one "name=ftType" line per structure field.
    std::string FieldTypesDescription() const;

private:
    bool TakesAllColumnsInOrder() const;

    std::unique_ptr<TTableStruct> tableStruct_;
    std::unique_ptr<TDataReader> reader_;
    TPartColumnDataReaderAdapter columnAdapter_;
};

}  // namespace tabvane
