#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace tabvane {

class TDBDictionary;
class TDBObjectFactory;
class UIServices;

// What the tree's commands open in other windows; the owner sets them.
struct TObjectViewCommands {
    // "View Table Data" and a double click: an SQL window titled title that
    // runs sql.
    std::function<void(const std::string& title, const std::string& sql)> viewTableData;
    // "Create Table": the create-table dialog for the side's database.
    std::function<void(TDBObjectFactory& factory)> createTable;
    // "View Table Struct": the table's definition, read-only.
    std::function<void(TDBObjectFactory& factory, const std::string& schema, const std::string& table)>
        viewTableStruct;
};

// The object tree of one side: the schema box ("Schema") above a tree of
// the database's tables and views, and the tree's popup menu with the
// view's five items ("Refresh", "Create Table", "Drop Table", "View Table
// Struct", "View Table Data") followed by the wizard actions it is given.
// The tree holds no data of its own: every refresh asks the dictionary.
// Each table and view node knows its schema, and every statement made from
// the tree names it; when the schema box is empty (the default schema is
// not among the schemas) the tree lists every schema's objects, shown as
// "<schema>.<name>".
//
// Dictionary failures while filling the tree reach the slot guard (the
// application's handler); the tree keeps what it had.
class TDBObjectView : public QWidget {
    Q_OBJECT
public:
    enum Item { RefreshItem, CreateTableItem, DropTableItem, ViewTableStructItem, ViewTableDataItem };

    TDBObjectView(bool source, UIServices& services, TObjectViewCommands commands, QWidget* parent = nullptr);

    // The wizard actions shown below the view's items in the popup.
    void AddPopupActions(const QList<QAction*>& actions);

    // Binds the tree to a logged-on side (borrowed): the schemas, the
    // default schema selected, one root node (the database) with "Tables"
    // and "Views", the tree filled, the five items enabled.
    void Bind(TDBObjectFactory& factory);
    // Empties the tree and the schema box; disables the five items.
    void Clear();
    // Replaces the tables and views of the selected schema, with a busy
    // cursor.
    void Refresh();
    // The schema box changed: the root node takes the schema's name, the
    // tree is refreshed, the dictionary's current schema follows.
    void ChangeSchema(const QString& schema);

    // The tree's commands.
    void CreateTable();
    // "Please select a table." unless a table is selected; asks "Drop table
    // <schema>.<name>?" (Cancel the default) and on OK drops it and
    // refreshes.
    void DropTable();
    void ViewTableStruct();
    // "Please select a <provider> table or view." unless a table or view
    // is selected.
    void ViewTableData();

    QAction* Action(Item item) const { return items_[item]; }
    QTreeWidget& Tree() const { return *tree_; }
    QComboBox& SchemaBox() const { return *schemaBox_; }
    QLabel& SchemaLabel() const { return *schemaLabel_; }
    QMenu& Popup() const { return *popup_; }
    // Selects the node of a table or view ("Tables" / "Views" group) by
    // its name; false when there is none of that name.
    bool SelectObject(bool view, const QString& name);

private:
    // The selected node's depth: 1 the root, 2 a group, 3 a table or view;
    // 0 when nothing is selected.
    int SelectedLevel() const;
    bool TableSelected() const;
    // The selected table's or view's name and the schema it is in.
    QString SelectedName() const;
    std::string SelectedSchema() const;
    // The schema box's text; empty when the tree lists every schema.
    std::string Schema() const;
    void SelectionChanged();
    void ShowPopup(const QPoint& position);
    TDBDictionary& Dictionary() const;

    bool source_;
    UIServices& services_;
    TObjectViewCommands commands_;
    TDBObjectFactory* factory_ = nullptr;
    QLabel* schemaLabel_;
    QComboBox* schemaBox_;
    QTreeWidget* tree_;
    QMenu* popup_;
    std::array<QAction*, 5> items_{};
    QTreeWidgetItem* tables_ = nullptr;
    QTreeWidgetItem* views_ = nullptr;
};

}  // namespace tabvane
