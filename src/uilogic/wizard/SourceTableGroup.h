#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TDBDictionary;
class TSourceTableOptions;
class UIServices;

// The source table group of a page: "Table", listing the tables of Schema
// (and its views when ShowViews), read from the source dictionary (borrowed,
// like the controls). Made with the dictionary's current schema, else its
// default one, listed. The user's choice of a table is a change notice
// (the registered event "cbbSourceTable.OnChange").
class TSourceTableView : public TDataConvertView {
public:
    TSourceTableView(TChoiceControl& box, TDBDictionary& dictionary, UIServices& services);

    std::string Schema;
    bool ShowViews = false;

    // Lists the tables of Schema (the current or default schema when it is
    // empty), then its views when ShowViews; the table shown before stays
    // chosen when the new list holds it, otherwise none is.
    void FillTableList();
    // Refill only when the value really changes.
    void SetSchema(const std::string& schema);
    void SetShowViews(bool showViews);
    // Chooses the table of that name; a name the list lacks chooses none
    // and says "Source DB Table: "<name>" not exists." (informs only).
    void SelectTable(const std::string& name);
    std::string Table() const { return box_.Text(); }
    // "choice or input table name" when no table is chosen.
    bool Validate() override;

private:
    TChoiceControl& box_;
    TDBDictionary& dictionary_;
    UIServices& services_;
};

// Copies a table source's table model (Table, its copies of Schema and
// ShowViews) into the group and back.
class TSourceTableController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TSourceTableController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TSourceTableView& TableView() const;
    TSourceTableOptions& TableModel() const;
};

}  // namespace tabvane
