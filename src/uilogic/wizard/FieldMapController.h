#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/FieldMapView.h"

#include <string>

namespace tabvane {

class TDestOptions;
class TSourceOptions;
class TTableDestOptions;

// The base of the column-mapping controllers: the grid of the current
// source options' columns (borrowed, like the destination options) and
// the destination fields they go to. Its change notice (Select All, Select
// None, Commit) makes the preview show the mapped field names.
class TFieldMapController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TFieldMapController";

    // The format the destination proposes for a field from the sample
    // column of the row: a date format for date and time fields, else "".
    virtual std::string DetectFormat(const std::string& fieldName, int row);
    virtual void FillSourceColumns() = 0;
    virtual void FillDestFields() = 0;
    // Keeps the options (they become the model) and, when their format
    // matcher is enabled, fills the format list.
    virtual void SetDestOptions(TDestOptions& dest);
    virtual void SourceChanged() = 0;
    virtual void DestChanged() = 0;

    void SetSourceOptions(TSourceOptions& source) { source_ = &source; }
    // The destination's date format names as the format column's entries.
    void FillFormatList();
    // One entry per row in grid order, "|" between: Include ("-1" or "0"),
    // source column, destination field, format and the flag ("0"), ";"
    // between. The field and format of an unticked row as they stand.
    std::string GridToMapString() const;
    // The rows of a map string (read as the item map reads it; missing
    // parts as empty); Error for an Include part that is no Boolean.
    void MapStringToGrid(const std::string& text);
    // The row's format: what DetectFormat proposes.
    void ProposeFormat(const std::string& fieldName, int row);

    TFieldMapView& MapView() const;
    TSourceOptions* SourceOptions() const { return source_; }
    TDestOptions* DestOptions() const { return dest_; }

protected:
    // Keeps the options; they become the model.
    void KeepDestOptions(TDestOptions& dest);
    // Error when the options were not given.
    TSourceOptions& Source() const;
    TDestOptions& Dest() const;

private:
    TSourceOptions* source_ = nullptr;
    TDestOptions* dest_ = nullptr;
};

// The column mapping of a table destination ("Columns Map").
class TTableFieldMapController : public TFieldMapController {
public:
    static constexpr const char* kClassName = wizard_parts::kTableFieldMapController;
    std::string ClassName() const override { return kClassName; }

    // The view of the bound package.
    void CreateView() override;
    // "Please check Update Key: <key>" when the destination loads by a key
    // that no ticked row maps to.
    bool ValidateModel() override;
    // One row per source column: ticked, no field, NULLIF "NULL".
    void FillSourceColumns() override;
    // The destination table's fields as the field list.
    void FillDestFields() override;
    // Keeps the options without filling the format list (the view does).
    void SetDestOptions(TDestOptions& dest) override;
    void SourceChanged() override;
    void DestChanged() override;
    // Proposes a field for every row: the field named like the source
    // column (also with ".", ":" and "\" made "_"), else, when there are as
    // many fields as rows, the field at the row's position.
    void AutoMap();
    // The rows from the mapping of the source and destination options.
    void ModelToView() override;
    // The ticked rows become the source's chosen columns and the
    // destination's fields.
    void ViewToModel() override;

    TTableFieldMapView& TableMapView() const;
    TTableDestOptions& TableDest() const;

protected:
    // Fills the format list; the user's choice of a field gives the row
    // the NULLIF text "NULL" (when it has none) and the proposed format.
    void WireView() override;

private:
    void DestFieldChosen(int row, const std::string& field);
};

}  // namespace tabvane
