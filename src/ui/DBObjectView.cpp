/*
 * Builds one side's object tree: a root node for the database with "Tables" and "Views" groups, a
 * schema box above it and a popup of five commands plus any added actions. Bind must run before
 * anything else does work; until then, and again after Clear, the null factory_ and tables_ make
 * Refresh, ChangeSchema and the commands return early. Each table or view node keeps its schema
 * and name in item data, and SelectedLevel tells a leaf from the root or a group by depth.
 * Commands read the dictionary through the factory and hand windows to the owner's callbacks.
 * Every slot runs through Guarded.
 */
#include "ui/DBObjectView.h"

#include "db/DBObjectFactory.h"
#include "ui/BusyCursor.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/UIServices.h"
#include "uilogic/WindowTexts.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// The images of the tree: the database, the two groups, a table, a view.
enum Image { DatabaseImage, TablesImage, ViewsImage, TableImage, ViewImage };

// kPixmaps is indexed by the Image value, so its order must match the enum: ViewImage (4) picks
// SP_FileLinkIcon, and a new Image needs an entry at the same position.
QIcon IconOf(const QWidget& widget, Image image) {
    static constexpr QStyle::StandardPixmap kPixmaps[] = {QStyle::SP_DriveHDIcon, QStyle::SP_DirIcon,
                                                          QStyle::SP_DirIcon, QStyle::SP_FileIcon,
                                                          QStyle::SP_FileLinkIcon};
    return widget.style()->standardIcon(kPixmaps[image]);
}

// The schema and the name of a table or view node.
constexpr int kSchemaRole = Qt::UserRole;
// The name has its own role because the node's text may be schema and name together; SelectedName
// and SelectObject read this role, never the text.
constexpr int kNameRole = Qt::UserRole + 1;

// The item is created without a parent; it is owned once it is added to the tree or to a group.
QTreeWidgetItem* NewNode(const QWidget& widget, const QString& text, Image image) {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, IconOf(widget, image));
    return node;
}

// The group's children: one node per object, holding its schema; a node
// shows the schema with the name when the tree lists every schema.
void ReplaceChildren(const QWidget& widget, QTreeWidgetItem& group,
                     const std::vector<TDBDictionary::SchemaObject>& objects, bool everySchema, Image image) {
    // takeChildren only detaches the old nodes, so each must be deleted here.
    for (QTreeWidgetItem* child : group.takeChildren()) delete child;
    for (const TDBDictionary::SchemaObject& object : objects) {
        // With a schema selected, only the bare name is shown; in every-schema mode
        // SchemaObjectText joins schema and name, so equal names from two schemas stay apart.
        const std::string text = everySchema ? SchemaObjectText(object.schema, object.name) : object.name;
        QTreeWidgetItem* node = NewNode(widget, Q(text), image);
        node->setData(0, kSchemaRole, Q(object.schema));
        node->setData(0, kNameRole, Q(object.name));
        group.addChild(node);
    }
}

}  // namespace

TDBObjectView::TDBObjectView(bool source, UIServices& services, TObjectViewCommands commands, QWidget* parent)
    : QWidget(parent), source_(source), services_(services), commands_(std::move(commands)) {
    setObjectName(source ? "SourceObjectView" : "DestObjectView");
    schemaLabel_ = new QLabel("Schema", this);
    schemaBox_ = new QComboBox(this);
    schemaBox_->setObjectName("cbbSchema");
    schemaLabel_->setBuddy(schemaBox_);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("tvObjects");
    tree_->setHeaderHidden(true);
    // Without the custom policy, customContextMenuRequested would never be emitted and ShowPopup
    // would not run.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_ = new QMenu(this);

    auto* schemaRow = new QHBoxLayout;
    schemaRow->addWidget(schemaLabel_);
    schemaRow->addWidget(schemaBox_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(schemaRow);
    layout->addWidget(tree_, 1);

    // Each action starts disabled until Bind and is stored in items_ at its Item index; its
    // trigger calls the member function through Guarded, so an exception from the command reaches
    // the slot guard.
    const auto addItem = [this](Item item, const char* caption, const char* hint, void (TDBObjectView::*command)()) {
        QAction* action = popup_->addAction(caption);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, Guarded([this, command] { (this->*command)(); }));
        items_[item] = action;
    };
    addItem(RefreshItem, "Refresh", "Refresh Object Tree", &TDBObjectView::Refresh);
    addItem(CreateTableItem, "Create Table", "Create New Table", &TDBObjectView::CreateTable);
    addItem(DropTableItem, "Drop Table", "Drop Table", &TDBObjectView::DropTable);
    addItem(ViewTableStructItem, "View Table Struct", "View Table Struct", &TDBObjectView::ViewTableStruct);
    addItem(ViewTableDataItem, "View Table Data", "View Table Data", &TDBObjectView::ViewTableData);

    // textActivated fires only when the user picks an entry, so Bind's own selection never
    // triggers ChangeSchema.
    connect(schemaBox_, &QComboBox::textActivated, this,
            Guarded([this](const QString& schema) { ChangeSchema(schema); }));
    connect(tree_, &QTreeWidget::currentItemChanged, this, Guarded([this] { SelectionChanged(); }));
    // A double click on a table or view shows its data; on the database or
    // a group it only opens or closes the node.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, Guarded([this] {
                // Level 3 means a leaf (a table or a view).
                if (SelectedLevel() == 3) ViewTableData();
            }));
    connect(tree_, &QTreeWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& position) { ShowPopup(position); }));
}

void TDBObjectView::AddPopupActions(const QList<QAction*>& actions) {
    popup_->addSeparator();
    popup_->addActions(actions);
}

// Dereferences factory_, so callers test factory_ first.
TDBDictionary& TDBObjectView::Dictionary() const { return factory_->GetDictionary(); }

std::string TDBObjectView::Schema() const { return S(schemaBox_->currentText()); }

void TDBObjectView::Bind(TDBObjectFactory& factory) {
    factory_ = &factory;
    TDBDictionary& dictionary = Dictionary();
    // Without schemas the box stays hidden and empty, so Schema() is empty and Refresh lists every
    // schema.
    const bool schemas = dictionary.SupportsSchemas();
    schemaLabel_->setVisible(schemas);
    schemaBox_->setVisible(schemas);
    {
        // Keeps the box's signals quiet while it is cleared and refilled.
        const QSignalBlocker quiet(schemaBox_);
        schemaBox_->clear();
        if (schemas) {
            for (const std::string& schema : dictionary.GetSchemas()) schemaBox_->addItem(Q(schema));
            // findText gives -1 when the default schema is not in the list; index -1 leaves the
            // box with empty text, which puts the tree in every-schema mode.
            schemaBox_->setCurrentIndex(schemaBox_->findText(Q(dictionary.GetDefaultSchema()), Qt::MatchExactly));
        }
    }
    // The dictionary's current schema follows the box, empty in every-schema mode.
    dictionary.CurrentSchema = Schema();

    tree_->clear();
    QTreeWidgetItem* root = NewNode(*this, Q(dictionary.GetDatabaseName()), DatabaseImage);
    tables_ = NewNode(*this, "Tables", TablesImage);
    views_ = NewNode(*this, "Views", ViewsImage);
    root->addChildren({tables_, views_});
    tree_->addTopLevelItem(root);
    // The items are enabled only after this first fill returns; if Refresh throws, Bind stops here
    // and they stay disabled.
    Refresh();
    for (QAction* item : items_) item->setEnabled(true);
}

// tables_ and views_ are nulled because tree_->clear() deletes those nodes; Refresh and
// SelectObject test them.
void TDBObjectView::Clear() {
    factory_ = nullptr;
    tables_ = views_ = nullptr;
    tree_->clear();
    const QSignalBlocker quiet(schemaBox_);
    schemaBox_->clear();
    for (QAction* item : items_) item->setEnabled(false);
}

void TDBObjectView::Refresh() {
    // Quietly does nothing before Bind or after Clear.
    if (!factory_ || !tables_) return;
    BusyCursor busy;
    // Both lists are read before the tree changes, so a failure leaves it
    // as it was.
    const std::vector<TDBDictionary::SchemaObject> tables = Dictionary().GetSchemaTables(Schema());
    const std::vector<TDBDictionary::SchemaObject> views = Dictionary().GetSchemaViews(Schema());
    // Example: a default schema missing from the list leaves the box empty, so everySchema is true
    // and nodes show schema and name together.
    const bool everySchema = Schema().empty();
    ReplaceChildren(*this, *tables_, tables, everySchema, TableImage);
    ReplaceChildren(*this, *views_, views, everySchema, ViewImage);
    // Item 0 is the root made in Bind; tables_ being set guarantees it exists.
    tree_->topLevelItem(0)->setExpanded(true);
    tree_->scrollToTop();
}

// The box already shows the chosen schema, so Refresh reads it. The dictionary's CurrentSchema is
// set only after Refresh returns, so a failed refresh leaves the old value.
void TDBObjectView::ChangeSchema(const QString& schema) {
    if (!factory_) return;
    tree_->topLevelItem(0)->setText(0, schema);
    Refresh();
    Dictionary().CurrentSchema = S(schema);
}

int TDBObjectView::SelectedLevel() const {
    int level = 0;
    // Counts the node and its ancestors: the root has no parent and gives 1, a group 2, a table or
    // view 3.
    for (const QTreeWidgetItem* node = tree_->currentItem(); node; node = node->parent()) ++level;
    return level;
}

bool TDBObjectView::TableSelected() const {
    // A leaf under "Views" is level 3 too, so the parent must also be checked.
    return SelectedLevel() == 3 && tree_->currentItem()->parent() == tables_;
}

QString TDBObjectView::SelectedName() const {
    return SelectedLevel() == 3 ? tree_->currentItem()->data(0, kNameRole).toString() : QString();
}

std::string TDBObjectView::SelectedSchema() const {
    return SelectedLevel() == 3 ? S(tree_->currentItem()->data(0, kSchemaRole).toString()) : std::string();
}

void TDBObjectView::SelectionChanged() {
    // Drop and Struct are for tables only; selecting a view, a group or nothing disables them and
    // empties CurrentTable.
    const bool table = TableSelected();
    items_[DropTableItem]->setEnabled(factory_ && table);
    items_[ViewTableStructItem]->setEnabled(factory_ && table);
    if (factory_) Dictionary().CurrentTable = table ? S(SelectedName()) : std::string();
}

bool TDBObjectView::SelectObject(bool view, const QString& name) {
    QTreeWidgetItem* group = view ? views_ : tables_;
    // Matches on the name role, so it finds nodes in every-schema mode too. The first match wins
    // when two schemas hold the same name.
    for (int i = 0; group && i < group->childCount(); ++i) {
        if (group->child(i)->data(0, kNameRole).toString() == name) {
            tree_->setCurrentItem(group->child(i));
            return true;
        }
    }
    return false;
}

void TDBObjectView::ShowPopup(const QPoint& position) {
    // A right click first selects the node under the cursor so the commands act on it; on empty
    // space the old selection stays. The position is in viewport coordinates, hence the viewport's
    // mapToGlobal.
    if (QTreeWidgetItem* node = tree_->itemAt(position)) tree_->setCurrentItem(node);
    popup_->exec(tree_->viewport()->mapToGlobal(position));
}

void TDBObjectView::CreateTable() {
    if (!factory_ || !commands_.createTable) return;
    commands_.createTable(*factory_);
    // Refreshed after the callback returns so a new table appears.
    Refresh();
}

void TDBObjectView::DropTable() {
    if (!factory_ || !TableSelected()) {
        services_.ShowMessage("Please select a table.");
        return;
    }
    // Schema and name are read before the question is asked; when Execute throws, Refresh is
    // skipped.
    const std::string schema = SelectedSchema();
    const std::string table = S(SelectedName());
    if (!services_.ConfirmIrreversible(DropTableQuestion(schema, table))) return;
    factory_->GetSqlExecutor().Execute(Dictionary().GetDropTableSql(schema, table));
    Refresh();
}

void TDBObjectView::ViewTableStruct() {
    if (!factory_ || !TableSelected()) {
        services_.ShowMessage("Please select a table.");
        return;
    }
    if (commands_.viewTableStruct) commands_.viewTableStruct(*factory_, SelectedSchema(), S(SelectedName()));
}

void TDBObjectView::ViewTableData() {
    if (!factory_) return;
    // The provider name goes into both the refusal message and the window title.
    const std::string provider = Dictionary().GetProviderName();
    if (SelectedLevel() != 3) {
        services_.ShowMessage(SelectTableOrViewMessage(provider));
        return;
    }
    // The statement uses the node's own schema, not the box, so it is correct in every-schema
    // mode.
    const std::string sql = Dictionary().GetSelectSql(SelectedSchema(), S(SelectedName()));
    if (commands_.viewTableData) commands_.viewTableData(SqlWindowTitle(source_, provider, sql), sql);
}

}  // namespace tabvane
