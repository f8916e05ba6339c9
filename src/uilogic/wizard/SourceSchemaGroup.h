#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TDBDictionary;
class TSourceSchemaOptions;
class UIServices;

// The source schema group of a page: "Schema" and "Show Views". Made on
// the source dictionary (borrowed, like the controls): without schemas the
// schema box and its label are hidden; the box lists the schemas with the
// dictionary's current schema, else its default one, chosen. The user's
// choice of a schema or click on "Show Views" is a change notice.
class TSourceSchemaView : public TDataConvertView {
public:
    TSourceSchemaView(TLabelControl& label, TChoiceControl& box, TCheckControl& showViews, TDBDictionary& dictionary,
                      UIServices& services);

    // Chooses the schema of that name; a name the list lacks chooses none
    // and says "Source DB Schema: "<name>" not exists." (informs only).
    void SelectSchema(const std::string& name);
    std::string Schema() const { return box_.Text(); }
    bool ShowViews() const { return showViews_.Checked(); }
    void SetShowViews(bool showViews) { showViews_.SetChecked(showViews); }
    // "choice or input schema name" when schemas are listed and none is
    // chosen.
    bool Validate() override;

private:
    TLabelControl& label_;
    TChoiceControl& box_;
    TCheckControl& showViews_;
    UIServices& services_;
};

// Copies a table source's schema model (Schema, ShowViews) into the group
// and back.
class TSourceSchemaController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TSourceSchemaController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TSourceSchemaView& SchemaView() const;
    TSourceSchemaOptions& SchemaModel() const;
};

}  // namespace tabvane
