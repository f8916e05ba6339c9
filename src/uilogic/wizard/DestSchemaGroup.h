#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TDBDictionary;
class TDestSchemaOptions;
class UIServices;

// The destination schema group of a page: "Schema" and, on pages that
// list the schema's tables, that list. Made on the target dictionary
// (borrowed, like the controls): without schemas the box and its label are
// hidden; the box lists the schemas with the default one chosen (the first
// schema when the list lacks the default: the user sees it before leaving
// the page). The user's choice is a change notice (the registered event
// "cbbDestSchema.OnChange"), after the table list is refilled.
class TDestSchemaView : public TDataConvertView {
public:
    // tables may be none.
    TDestSchemaView(TLabelControl& label, TChoiceControl& box, TGridControl* tables, TDBDictionary& dictionary,
                    UIServices& services);

    // Chooses the schema a session names, then lists the schema's tables.
    // A name the list lacks is never swapped for another schema: it stays
    // the destination until the user chooses one (the box shows none, the
    // session's summary and its run name the same schema) and the user is
    // told "Target DB Schema: "<name>" not exists.".
    void SelectSchema(const std::string& name);
    // The chosen schema, else the session's schema the list lacks.
    std::string Schema() const;

private:
    void FillTables();

    TChoiceControl& box_;
    TGridControl* tables_;
    TDBDictionary& dictionary_;
    UIServices& services_;
    std::string absentSchema_;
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
