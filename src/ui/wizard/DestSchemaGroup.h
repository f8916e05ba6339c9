#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TDBDictionary;
class TDestSchemaOptions;

// The destination schema group of a page: "Schema" and, on pages that
// list the schema's tables, that list. Made on the target dictionary
// (borrowed, like the controls): without schemas the box and its label are
// hidden; the box lists the schemas with the default one chosen. The
// user's choice is a change notice (the registered event
// "cbbDestSchema.OnChange"), after the table list is refilled.
class TDestSchemaView : public TDataConvertView {
public:
    // tables may be none.
    TDestSchemaView(TLabelControl& label, TChoiceControl& box, TGridControl* tables, TDBDictionary& dictionary);

    // Chooses the schema of that name; when the list lacks a non-empty
    // name, the first schema instead. Then lists the schema's tables.
    void SelectSchema(const std::string& name);
    std::string Schema() const { return box_.Text(); }

private:
    void FillTables();

    TChoiceControl& box_;
    TGridControl* tables_;
    TDBDictionary& dictionary_;
};

// Copies a table destination's schema model into the group and back.
class TDestSchemaController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TDestSchemaController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TDestSchemaView& SchemaView() const;
    TDestSchemaOptions& SchemaModel() const;
};

}  // namespace tabvane
