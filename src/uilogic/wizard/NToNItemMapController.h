#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/FieldMapController.h"
#include "uilogic/wizard/ItemMapColumns.h"
#include "uilogic/wizard/ItemMapController.h"

#include <memory>
#include <string>

namespace tabvane {

// The item map of Tables To Tables: the source, destination and fields
// columns of the item grid (made by the factory for the convert type's
// source and destination types, in that order, all bound to the grid). A
// change of the source set rebuilds the rows from the chosen tables; a
// change of the destination set lists the schema's tables again; both
// then match each row's destination table and refresh the field maps. The
// checks run source, destination, fields column.
class TNToNItemMapController : public TItemMapController {
public:
    static constexpr const char* kClassName = wizard_parts::kNToNItemMapController;
    std::string ClassName() const override { return kClassName; }

    void SetupPart(const TSessionPartArgs& args) override { convertType_ = args.ConvertType; }
    // Makes the three column controllers.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    // A TNToNItemMapOptions, for all three.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;
    void SourceChanged() override;
    void DestChanged() override;
    void ShowResults() override;

    TTableItemMapSourceColumnController& SourceColumn() const;
    TTableItemMapDestColumnController& DestColumn() const;
    TTableItemMapFiledsConfigColumnController& FieldsColumn() const;

private:
    std::string convertType_;
    std::unique_ptr<TTableItemMapSourceColumnController> source_;
    std::unique_ptr<TTableItemMapDestColumnController> dest_;
    std::unique_ptr<TTableItemMapFiledsConfigColumnController> fields_;
};

// The column mapping of Tables To Tables: each table's map is edited from
// the item-mapping page, so the destination page has none. Does nothing.
class TNullFieldMapController : public TFieldMapController {
public:
    static constexpr const char* kClassName = wizard_parts::kNullFieldMapController;
    std::string ClassName() const override { return kClassName; }
    void FillSourceColumns() override {}
    void FillDestFields() override {}
    void SetDestOptions(TDestOptions& dest) override { KeepDestOptions(dest); }
    void SourceChanged() override {}
    void DestChanged() override {}

protected:
    // Nothing is mapped here, so nothing is read again.
    void RefreshModel() override {}
};

}  // namespace tabvane
