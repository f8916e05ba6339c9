#pragma once

#include "uilogic/wizard/FieldMapController.h"
#include "uilogic/wizard/FieldMapPackage.h"
#include "uilogic/wizard/WizardEnvironment.h"

#include <memory>
#include <string>

namespace tabvane {

class NameValueList;
class TDestOptions;
class TModalForm;
class TSourceOptions;

// Edits the field map of one source table of a Tables To Tables session
// in the "Map Fields" dialog: the column-mapping grid of a table
// destination on the sets' current source and destination options
// (borrowed, like the map's FieldsMaps). Owns the dialog, its package and
// the controller that drives the grid.
class TFieldsMapper {
public:
    TFieldsMapper(const TWizardEnvironment& environment, TSourceOptions& source, TDestOptions& dest,
                  NameValueList& fieldsMaps);
    ~TFieldsMapper();
    TFieldsMapper(const TFieldsMapper&) = delete;
    TFieldsMapper& operator=(const TFieldsMapper&) = delete;

    // The grid shows the table's stored map, or a fresh automatic one when
    // none is stored; then the dialog is shown modally. True for "OK".
    bool Edit(const std::string& sourceTable);
    // The grid's map string.
    std::string GetMapString() const { return controller_.GridToMapString(); }
    // A fresh automatic map of the current options, as a map string.
    std::string AutoMapString();

    TTableFieldMapController& Controller() { return controller_; }
    const std::string& SourceTable() const { return sourceTable_; }

private:
    void TakeOptions();

    TSourceOptions& source_;
    TDestOptions& dest_;
    NameValueList& fieldsMaps_;
    std::string sourceTable_;
    std::unique_ptr<TModalForm> dialog_;
    TFieldMapUIPackage package_;
    TTableFieldMapController controller_;
};

}  // namespace tabvane
