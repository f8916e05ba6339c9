#pragma once

#include "schema/DestTableCreator.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <memory>
#include <string>

namespace tabvane {

class TCreateTableDialog;
class TCreateTableSource;
class TDBDictionary;
class TDBObjectFactory;
class TDestTableOptions;
class TSourceOptions;
class UIServices;

// The destination table group of a page: "Table" with "Create New Table"
// and "Refresh Tables", "Load Type " and "Update Key" (shown only for
// "Update" and "Upsert", listing the table's unique columns first, then
// its other fields). Made on the target's database object factory and the
// create-table dialog (both borrowed, like the controls): the default
// schema's tables are listed. Registered events: the user's change of the
// table, load type and update key boxes (change notices) and the clicks of
// the two buttons.
class TDestTableView : public TDataConvertView {
public:
    struct Controls {
        TChoiceControl& table;
        TButtonControl& createTable;
        TButtonControl& refreshTables;
        TChoiceControl& loadType;
        TLabelControl& updateKeyLabel;
        TChoiceControl& updateKey;
    };
    TDestTableView(const Controls& controls, TDBObjectFactory& destDB, TCreateTableDialog& dialog,
                   UIServices& services);
    ~TDestTableView() override;

    std::string Schema;

    // Refills only when the name differs, keeping the chosen table when the
    // new list holds it.
    void SetSchema(const std::string& schema);
    // Chooses the table of that name (its own letter case first, else any),
    // none when the list lacks it; then lists its update keys.
    void SelectTable(const std::string& name);
    std::string Table() const { return controls_.table.Text(); }
    // Chooses the load type and shows or hides the update key for it.
    void SelectLoadType(const std::string& loadType);
    std::string LoadType() const { return controls_.loadType.Text(); }
    void SelectUpdateKey(const std::string& key);
    std::string UpdateKey() const { return controls_.updateKey.Text(); }
    // The source "Create New Table" models the table on (borrowed), with
    // the source's database; none until set.
    void SetSource(TSourceOptions& source, TDBObjectFactory& sourceDB);
    // "Create New Table": the create-table dialog for the current source in
    // Schema; a created table is listed, chosen and a change notice.
    void CreateNewTable();
    // "Refresh Tables": lists the tables again, the shown one chosen again.
    void RefreshTables();
    // "select table name", "select load type", "select update key" (for
    // "Update" and "Upsert"), each focusing its box.
    bool Validate() override;

private:
    void FillTables();
    void FillUpdateKeys();
    void ShowUpdateKey();
    bool Refuse(const std::string& message, TControl& control);

    Controls controls_;
    TDBDictionary& dictionary_;
    UIServices& services_;
    TDestTableCreator creator_;
    std::unique_ptr<TCreateTableSource> source_;
};

// Copies a table destination's table model (Table, LoadType, UpdateKey,
// Schema) into the group and back; proposes the table named like the
// source.
class TDestTableController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TDestTableController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    // The source "Create New Table" models tables on.
    void SetSource(TSourceOptions& source);
    // Chooses the table named like the source's proposed destination
    // (none when the list lacks it, so an earlier choice is cleared); a
    // chosen table is a change notice.
    void ProposeTable(const std::string& name);

    TDestTableView& TableView() const;
    TDestTableOptions& TableModel() const;
};

}  // namespace tabvane
