/*
 * Builds and runs the SQL window. The constructor creates the editor, the rows model with its grid
 * area, and the information pane, which shares a stack with the grid. It adds the splitter, the
 * status bar, the tool bar and the popup, then restores the splitter. Run hands the text to
 * TSqlRun, which reports back through the SqlRunView methods at the end. ShowGrid attaches the
 * model to the run's query, and ShowPane, the destructor and closing detach it. File commands use
 * the services' dialogs and record names in the recent list.
 */
#include "ui/SqlForm.h"

#include "access/Query.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"
#include "ui/PanDBGrid.h"
#include "ui/QtText.h"
#include "ui/QueryRowsModel.h"
#include "ui/SlotGuard.h"
#include "ui/SqlEditors.h"
#include "ui/TextDialogs.h"
#include "ui/WindowServices.h"
#include "uilogic/FileDialogRequest.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// The splitter state lives here: read in the constructor, written when a close goes through.
const char kWindowKey[] = "Software\\Orvindel\\Tabvane\\SqlWindow";
const char kRecentKey[] = "Software\\Orvindel\\Tabvane\\SqlFileList";
// The file-dialog filter as description and pattern separated by "|"; kSqlExt has no dot.
const char kSqlFilter[] = "Sql file (*.sql)|*.sql";
const char kSqlExt[] = "sql";

// The action is parented to owner so it is deleted with the form; it is not added to any widget
// here. The hint serves as both the tooltip and the status-bar text.
QAction* NewAction(QWidget& owner, const char* name, const char* text, const char* hint, QStyle::StandardPixmap icon) {
    auto* action = new QAction(owner.style()->standardIcon(icon), text, &owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

// The text of an SQL file: UTF-8, or UTF-16LE after its byte-order mark;
// line ends as "\n".
std::string SqlFileText(const std::string& fileName) {
    // A read failure throws here; LoadSqlFile adds the file name to the message.
    std::string bytes = ReadFileBytes(fileName);
    // The UTF-8 mark is dropped, and bytes after a UTF-16LE mark are converted to UTF-8. Any other
    // bytes are kept as they are, so UTF-16 without a mark is not recognised.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
    } else if (StartsWith(bytes, "\xFF\xFE")) {
        bytes = Utf16LeToUtf8(std::string_view(bytes).substr(2));
    }
    // CRLF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc"; the other order would
    // turn each CRLF into two line ends.
    return ReplaceAll(ReplaceAll(bytes, "\r\n", "\n"), "\r", "\n");
}

}  // namespace

// The cast selects the private SqlRunView base; the run reports through it to the pane, grid,
// status and busy methods below.
TSqlForm::TSqlForm(WindowServices& services, QWidget* parent)
    : QWidget(parent), services_(services), run_(std::make_unique<TSqlRun>(static_cast<SqlRunView&>(*this))) {
    setObjectName("TSqlForm");
    setWindowTitle("Query");
    // The recent SQL files are read from and written to their own key.
    recentSqlFiles_.SetKey(kRecentKey);

    editor_ = new QsciScintilla(this);
    editor_->setObjectName("edtSql");
    SetUpSqlEditor(*editor_);
    editor_->setMarginType(0, QsciScintilla::NumberMargin);
    // The line-number margin is sized to the width of five digits.
    editor_->setMarginWidth(0, "00000");
    editor_->setWrapMode(QsciScintilla::WrapNone);

    // The model must exist before BuildGridArea, which builds the grid on *model_.
    model_ = new TQueryRowsModel(this);
    gridArea_ = BuildGridArea();
    info_ = new QPlainTextEdit(this);
    info_->setObjectName("memInfo");
    info_->setReadOnly(true);
    info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    results_ = new QStackedWidget(this);
    results_->setObjectName("pnlResult");
    results_->addWidget(gridArea_);
    results_->addWidget(info_);
    // The window opens on the information pane; the grid appears only when a run calls ShowGrid.
    results_->setCurrentWidget(info_);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName("splSql");
    splitter_->addWidget(editor_);
    splitter_->addWidget(results_);
    // On resize, the results pane gets the extra height. Neither pane can be dragged shut.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({220, 320});
    splitter_->setChildrenCollapsible(false);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("sbSql");
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel(statusBar);
    status_->setObjectName("pnlStatus");
    statusBar->addWidget(status_, 1);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(splitter_, 1);
    column->addWidget(statusBar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildToolBar parents the tool bar to the form, and it is found again by the name "tbSql", so
    // the two names must match. It sits left of the splitter and status bar.
    BuildToolBar();
    layout->addWidget(findChild<QToolBar*>("tbSql"));
    layout->addLayout(column, 1);
    BuildEditorPopup();
    // Focusing the form focuses the editor.
    setFocusProxy(editor_);

    // With no saved state the 220/320 split stays.
    if (const auto state = RegistryStore().ReadString(kWindowKey, "Splitter")) {
        splitter_->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)));
    }
    resize(820, 560);
}

// run_ is destroyed right after this body, but model_ is a Qt child that the QWidget base deletes
// later, so the model would otherwise still point at the query of a run that is gone.
TSqlForm::~TSqlForm() {
    // The grid lets go of the query before the run that owns it goes.
    model_->Detach();
}

void TSqlForm::BuildToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName("tbSql");
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setIconSize(QSize(20, 20));

    QAction* open = NewAction(*this, "actOpenSqlFile", "Open Sql File", "Open Sql File", QStyle::SP_DialogOpenButton);
    recentMenu_ = new QMenu(this);
    recentMenu_->setObjectName("mnuRecentSqlFiles");
    open->setMenu(recentMenu_);
    // The menu is rebuilt each time it opens, so files added since the last opening appear.
    connect(recentMenu_, &QMenu::aboutToShow, this, Guarded([this] { FillRecentMenu(); }));
    connect(open, &QAction::triggered, this, Guarded([this] { OpenSqlFile(); }));
    QAction* save = NewAction(*this, "actSaveSql", "Save Sql", "Save Sql", QStyle::SP_DialogSaveButton);
    connect(save, &QAction::triggered, this, Guarded([this] { SaveSql(); }));
    QAction* clear = NewAction(*this, "actClearText", "Clear Text", "Clear Text", QStyle::SP_DialogResetButton);
    connect(clear, &QAction::triggered, this, Guarded([this] { ClearText(); }));
    runAction_ = NewAction(*this, "actRun", "Run", "Execute", QStyle::SP_MediaPlay);
    // Added to the form with the WidgetWithChildrenShortcut context, F8 and F5 work while focus is
    // anywhere inside the form, editor or grid, and nowhere else.
    runAction_->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    runAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(runAction_);
    connect(runAction_, &QAction::triggered, this, Guarded([this] { Run(); }));
    stopFetchAction_ = NewAction(*this, "actStopFetch", "Stop Fetch", "Stop Fetch", QStyle::SP_MediaStop);
    stopFetchAction_->setEnabled(false);
    wordWrapAction_ = NewAction(*this, "actWordWrap", "Word Wrap", "Word Wrap", QStyle::SP_ArrowDown);
    wordWrapAction_->setCheckable(true);
    // The slot takes the bool, so Guarded passes on toggled's argument.
    connect(wordWrapAction_, &QAction::toggled, this, Guarded([this](bool wrap) { SetWordWrap(wrap); }));

    toolBar->addAction(open);
    // The button only exists after addAction. Clicking its face opens a file; its arrow shows the
    // recent files.
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(open))) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    toolBar->addAction(save);
    toolBar->addAction(clear);
    toolBar->addSeparator();
    toolBar->addAction(runAction_);
    toolBar->addAction(stopFetchAction_);
    toolBar->addSeparator();
    toolBar->addAction(wordWrapAction_);
}

QWidget* TSqlForm::BuildGridArea() {
    auto* area = new QWidget(this);
    area->setObjectName("pnlGrid");
    auto* navigator = new QToolBar(area);
    navigator->setObjectName("navResult");
    navigator->setIconSize(QSize(16, 16));
    grid_ = new TPanDBGrid(*model_, services_, area);
    grid_->onCellClicked = [this](int row, int column) { ShowCell(row, column); };
    // target is called when the action fires, so each move is computed from the grid's position at
    // that moment.
    const auto addMove = [&](const char* name, const char* hint, QStyle::StandardPixmap icon,
                             std::function<int()> target) {
        QAction* move = NewAction(*this, name, hint, hint, icon);
        connect(move, &QAction::triggered, this, Guarded([this, target] { MoveToRecord(target()); }));
        navigator->addAction(move);
    };
    // With no current cell this gives -1: Prior then asks for -2 and Next for 0, and MoveToRecord
    // clamps both to the first row.
    const auto current = [this] { return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1; };
    addMove("actFirst", "First record", QStyle::SP_MediaSkipBackward, [] { return 0; });
    addMove("actPrior", "Prior record", QStyle::SP_MediaSeekBackward, [current] { return current() - 1; });
    addMove("actNext", "Next record", QStyle::SP_MediaSeekForward, [this, current] {
        // Next from the last loaded row reads another block first. With 200 rows loaded and row
        // 199 current, it asks for row 200. If the query had nothing left, MoveToRecord clamps
        // that back to 199.
        if (current() + 1 >= model_->rowCount()) model_->fetchMore(QModelIndex());
        return current() + 1;
    });
    addMove("actLast", "Last record", QStyle::SP_MediaSkipForward, [this] {
        // Last reads every remaining record before moving, so a large result is read in full.
        model_->FetchAll();
        return model_->rowCount() - 1;
    });
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(navigator);
    layout->addWidget(grid_, 1);
    return area;
}

void TSqlForm::BuildEditorPopup() {
    editorPopup_ = new QMenu(this);
    editorPopup_->setObjectName("mnuEditor");
    const auto add = [this](const char* text, QKeySequence::StandardKey key, std::function<void()> command) {
        QAction* action = editorPopup_->addAction(text);
        action->setShortcut(key);
        // The editor takes these keys itself; the menu only shows them.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The receiver is the editor, so the connection ends when the editor is deleted.
        connect(action, &QAction::triggered, editor_, Guarded(std::move(command)));
    };
    add("Cut", QKeySequence::Cut, [this] { editor_->cut(); });
    add("Copy", QKeySequence::Copy, [this] { editor_->copy(); });
    add("Paste", QKeySequence::Paste, [this] { editor_->paste(); });
    add("Undo", QKeySequence::Undo, [this] { editor_->undo(); });
    add("Select All", QKeySequence::SelectAll, [this] { editor_->selectAll(); });
    // The custom menu replaces the editor's built-in one; exec blocks until it closes, at the
    // click mapped to screen coordinates.
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor_, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& at) { editorPopup_->exec(editor_->mapToGlobal(at)); }));
}

void TSqlForm::FillRecentMenu() {
    recentMenu_->clear();
    for (const std::string& name : recentSqlFiles_.Names()) {
        // The name is captured by value. Add runs only after a successful load, so a file that
        // fails to load is not moved to the top; Guarded reports the error.
        recentMenu_->addAction(Q(name), this, Guarded([this, name] {
                                   LoadSqlFile(name);
                                   recentSqlFiles_.Add(name);
                               }));
    }
    // A disabled placeholder keeps the menu from opening empty.
    if (recentMenu_->isEmpty()) recentMenu_->addAction("(no recent files)")->setEnabled(false);
}

void TSqlForm::SetObjectFactory(TDBObjectFactory& factory) { run_->SetObjectFactory(factory); }

void TSqlForm::SetSqlText(const std::string& text) {
    editor_->setText(Q(text));
    // Text set by code does not count as unsaved.
    editor_->setModified(false);
}

std::string TSqlForm::SqlText() const { return S(editor_->text()); }

void TSqlForm::LoadSqlFile(const std::string& fileName) {
    // The file is read completely before setText, so a failed read leaves the editor's text and
    // modified flag as they were.
    try {
        editor_->setText(Q(SqlFileText(fileName)));
        editor_->setModified(false);
    } catch (const std::exception& error) {
        throw Error("Can not open the SQL file \"" + fileName + "\"\r\n" + error.what());
    }
}

void TSqlForm::Run() {
    // A second Run while one is under way does nothing.
    if (run_->Running()) return;
    // The editor may report a selection whose text is empty (all text
    // selected, then typed over): only a selection with text runs alone.
    const QString selected = editor_->hasSelectedText() ? editor_->selectedText() : QString();
    const std::string text = S(selected.isEmpty() ? editor_->text() : selected);
    // run_->Run returns only when the run ends, and the Enable guard turns the action back on
    // then, or when Run throws.
    runAction_->setEnabled(false);
    struct Enable {
        QAction* action;
        ~Enable() { action->setEnabled(true); }
    } enableAfterwards{runAction_};
    run_->Run(text);
}

int TSqlForm::RunModal() {
    QDialog host;
    host.setObjectName("TSqlFormModal");
    host.setWindowTitle(windowTitle());
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the form to the layout reparents it into the host.
    layout->addWidget(this);
    show();
    host.resize(900, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The dialog is centred in the primary screen's available area.
        host.move(screen->availableGeometry().center() - host.rect().center());
    }
    // The form goes back to its opener, also when the run fails.
    struct GiveBack {
        // GiveBack is declared after host, so it is destroyed first. The form is unparented before
        // host deletes its children, which would otherwise delete the form too.
        TSqlForm* form;
        ~GiveBack() {
            form->hide();
            form->setParent(nullptr);
        }
    } giveBack{this};
    // The text runs before the dialog's own loop starts. If Run throws, the form is still given
    // back and the exception leaves RunModal.
    Run();
    return services_.ShowModal(host);
}

void TSqlForm::OpenSqlFile() {
    const std::optional<std::string> chosen = services_.ChooseOpenFile({"Open Sql File", kSqlFilter, kSqlExt, {}});
    if (!chosen) return;
    // A name without an extension gets ".sql".
    const std::string fileName = WithDefaultExtension(*chosen, kSqlExt);
    LoadSqlFile(fileName);
    recentSqlFiles_.Add(fileName);
}

bool TSqlForm::SaveSql() {
    // Empty text is never saved and returns false; HasUnsavedText never counts empty text, so
    // closing does not reach this case.
    if (editor_->text().isEmpty()) return false;
    const std::optional<std::string> chosen = services_.ChooseSaveFile({"Save Sql", kSqlFilter, kSqlExt, {}});
    if (!chosen) return false;
    // The expanded name is the one written, shown in the message and recorded in the recent list.
    const std::string fileName = ExpandFileName(WithDefaultExtension(*chosen, kSqlExt));
    WriteFileAtomically(fileName, S(editor_->text()));
    editor_->setModified(false);
    recentSqlFiles_.Add(fileName);
    services_.ShowMessage("Sql File \"" + fileName + "\" Saved");
    return true;
}

// Emptied text, for example after ClearText, is not unsaved even though the modified flag is set.
bool TSqlForm::HasUnsavedText() const { return editor_->isModified() && !editor_->text().isEmpty(); }

bool TSqlForm::ResolveUnsavedText() {
    if (!HasUnsavedText()) return true;
    // Save passes on SaveSql's result, so cancelling the save dialog keeps the window open.
    // Discard clears the flag, so a second close does not ask again.
    switch (services_.AskAboutUnsaved("Save the SQL text of \"" + S(windowTitle()) + "\" before it is closed?")) {
        case UIServices::UnsavedChoice::Save: return SaveSql();
        case UIServices::UnsavedChoice::Discard: editor_->setModified(false); return true;
        case UIServices::UnsavedChoice::Cancel: break;
    }
    return false;
}

void TSqlForm::ClearText() { editor_->clear(); }

void TSqlForm::SetWordWrap(bool wrap) {
    editor_->setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // When called from the action's toggled signal the state already matches, so the action is
    // left alone and toggled does not fire again.
    if (wordWrapAction_->isChecked() != wrap) wordWrapAction_->setChecked(wrap);
}

bool TSqlForm::GridShown() const { return results_->currentWidget() == gridArea_; }

std::string TSqlForm::StatusText() const { return S(status_->text()); }

void TSqlForm::ShowCell(int row, int column) {
    const TFieldType type = model_->FieldType(column);
    const std::optional<std::string> value = model_->RawValue(row, column);
    std::string text;
    // Only memo, wide memo and variable-byte columns open the viewer; clicks on other types do
    // nothing. A NULL shows as empty text.
    if (type == TFieldType::ftMemo || type == TFieldType::ftWideMemo) {
        text = value.value_or("");
    } else if (type == TFieldType::ftVarBytes) {
        text = BytesToHex(value.value_or(""));
    } else {
        return;
    }
    TTextDlg viewer("TTextViewer", "Text", text, false, window());
    viewer.Text().setLineWrapMode(QPlainTextEdit::NoWrap);
    viewer.Text().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewer.Text().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewer.resize(560, 380);
    services_.ShowModal(viewer);
}

// With no rows nothing moves. Otherwise the row is clamped: with 10 rows, -2 becomes 0 and 12
// becomes 9. The column is the current one, or 0 when there is no current cell.
void TSqlForm::MoveToRecord(int row) {
    if (model_->rowCount() == 0) return;
    row = std::clamp(row, 0, model_->rowCount() - 1);
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
    grid_->setCurrentIndex(model_->index(row, column));
}

void TSqlForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The editor takes focus every time the form is shown, including RunModal's show.
    editor_->setFocus();
}

void TSqlForm::closeEvent(QCloseEvent* event) {
    bool keepOpen = true;
    // keepOpen starts true, so if the check throws the close is refused; Guarded reports the
    // error.
    RunGuarded([this, &keepOpen] { keepOpen = run_->Running() || !ResolveUnsavedText(); });
    if (keepOpen) {
        event->ignore();
        return;
    }
    RunGuarded([this] {
        // The splitter is saved only when the close goes through; a failed write is reported and
        // does not stop the close.
        RegistryStore().WriteString(kWindowKey, "Splitter", splitter_->saveState().toBase64().toStdString());
    });
    // The grid lets go of the query before the run closes it.
    model_->Detach();
    run_->Close();
    QWidget::closeEvent(event);
}

// ---- what a run shows

void TSqlForm::SetPaneText(const std::string& text) {
    // The lines are kept with CRLF turned into LF, so AddPaneLine and DeleteFirstPaneLine can
    // rebuild the text; empty text leaves no lines.
    paneLines_.clear();
    if (!text.empty()) paneLines_ = SplitText(ReplaceAll(text, "\r\n", "\n"), "\n");
    info_->setPlainText(Q(text));
}

void TSqlForm::AddPaneLine(const std::string& line) {
    paneLines_.push_back(line);
    // Each added line resets the whole text of the pane.
    info_->setPlainText(Q(JoinText(paneLines_, "\n")));
}

void TSqlForm::DeleteFirstPaneLine() {
    if (!paneLines_.empty()) paneLines_.erase(paneLines_.begin());
    info_->setPlainText(Q(JoinText(paneLines_, "\n")));
}

void TSqlForm::SetPaneRed(bool red) {
    QPalette palette = info_->palette();
    // Either red, or the application palette's text colour, which restores the normal look.
    palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text));
    info_->setPalette(palette);
}

void TSqlForm::ShowPane() {
    model_->Detach();
    results_->setCurrentWidget(info_);
}

void TSqlForm::ShowGrid() {
    // The grid is told only after the model holds the new query's columns and first block.
    model_->Attach(run_->Rows());
    grid_->RowsChanged();
    results_->setCurrentWidget(gridArea_);
}

void TSqlForm::SetStatus(const std::string& text) { status_->setText(Q(text)); }

// User input is left queued, so clicks and keys are not handled in the middle of a run; painting
// and other events still are.
void TSqlForm::ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Calls nest: true, true, false keeps the wait cursor, and the second false restores it. A false
// at depth 0 is ignored.
void TSqlForm::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

std::optional<std::string> TSqlForm::AskValue(const std::string& title, const std::string& prompt) {
    // The input box starts empty.
    return services_.InputBox(title, prompt, {});
}

}  // namespace tabvane
