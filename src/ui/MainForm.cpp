/*
 * Builds and drives the main window. The constructor assembles the object-tree tabs, the
 * child-window area with its TMDIPager, the splitter, the logon dialog, the batch-file dialogs,
 * and a TMainFormActions whose actions all call back into Run. Run dispatches each MainCommand:
 * wizard and session commands go to the launcher, and the window-layout ones go to
 * RunWindowCommand. loggedOn_ changes only through SetLoggedOn, which also enables or disables the
 * actions. After the first non-spontaneous show, AfterShown logs on and may show the start dialog.
 * Closing and logging off first check the SQL windows for running work and unsaved text.
 */
#include "ui/MainForm.h"

#include "app/DBConvertApp.h"
#include "db/DBFacade.h"
#include "factory/AppSettings.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/RegistryStore.h"
#include "schema/NewTableCreator.h"
#include "schema/TableCreator.h"
#include "ui/BatchFileDialogs.h"
#include "ui/CreateTableDlg.h"
#include "ui/MDIPager.h"
#include "ui/MainFormActions.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/SqlForm.h"
#include "ui/StartTaskDlg.h"
#include "ui/TaskDialogs.h"
#include "ui/TextDialogs.h"
#include "ui/WindowServices.h"
#include "ui/ZIVeDILogonForm.h"
#include "uilogic/ConvertKinds.h"
#include "uilogic/ConvertLauncher.h"
#include "uilogic/HelpFiles.h"
#include "uilogic/WindowTexts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// The registry key that RestoreGeometry reads and SaveGeometry writes.
const char kWindowKey[] = "Software\\Orvindel\\Tabvane\\MainWindow";

// Throws from the constructor's initialiser list when the app lacks a factory for a side, so no
// window is built without both.
TDBObjectFactory& Required(TDBObjectFactory* factory, const char* side) {
    if (!factory) throw Error(std::string("The main window needs a ") + side + " database.");
    return *factory;
}

// A facade given in the setup is used; otherwise one is made on the side's factory.
std::unique_ptr<TDBFacade> FacadeOr(std::unique_ptr<TDBFacade> given, TDBObjectFactory& factory) {
    return given ? std::move(given) : std::make_unique<TDBFacade>(factory);
}

// Child windows side by side (Qt::Horizontal) or one above the other.
void TileSubWindows(QMdiArea& area, Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    if (windows.isEmpty()) return;
    const QRect space = area.viewport()->rect();
    // Each window gets an equal, integer-divided share: with a viewport width of 1000 and three
    // windows, each is 333 wide at x 0, 333 and 666, and 1 pixel stays unused.
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        // Leaves the maximised state Open shows windows in, so the geometry set next applies to a
        // normal window.
        window->showNormal();
        if (orientation == Qt::Horizontal) {
            const int width = space.width() / count;
            window->setGeometry(i * width, 0, width, space.height());
        } else {
            const int height = space.height() / count;
            window->setGeometry(0, i * height, space.width(), height);
        }
    }
}

}  // namespace

TMainForm::TMainForm(TMainFormSetup setup, QWidget* parent)
    : QMainWindow(parent),
      app_(setup.app),
      services_(setup.services),
      launcher_(setup.launcher),
      scheduler_(setup.scheduler),
      source_(Required(setup.app.SourceDBObjectFactory(), "source")),
      dest_(Required(setup.app.DestDBObjectFactory(), "target")),
      sourceFacade_(FacadeOr(std::move(setup.sourceFacade), source_)),
      destFacade_(FacadeOr(std::move(setup.destFacade), dest_)) {
    setObjectName("TMainForm");
    setWindowTitle("Tabvane");
    // Each action's trigger calls Run with its own command.
    actions_ = std::make_unique<TMainFormActions>(*this, [this](MainCommand command) { Run(command); });

    objectTabs_ = new QTabWidget(this);
    objectTabs_->setObjectName("pcObjects");
    sourceView_ = new TDBObjectView(true, services_, ObjectViewCommands(true), objectTabs_);
    destView_ = new TDBObjectView(false, services_, ObjectViewCommands(false), objectTabs_);
    // Both trees' popups get the same wizard actions as the File menu.
    for (TDBObjectView* view : {sourceView_, destView_}) view->AddPopupActions(actions_->WizardActions());
    objectTabs_->addTab(sourceView_, "Source");
    objectTabs_->addTab(destView_, "Target");

    auto* children = new QWidget(this);
    mdiArea_ = new QMdiArea(children);
    mdiArea_->setObjectName("mdiChildren");
    childTabs_ = new QTabBar(children);
    childTabs_->setObjectName("tabChildren");
    childTabs_->setDocumentMode(true);
    childTabs_->setExpanding(false);
    auto* childLayout = new QVBoxLayout(children);
    childLayout->setContentsMargins(0, 0, 0, 0);
    childLayout->setSpacing(0);
    childLayout->addWidget(childTabs_);
    childLayout->addWidget(mdiArea_, 1);
    // Made after the area and tab bar it borrows; the destructor frees it before they go.
    pager_ = std::make_unique<TMDIPager>(*mdiArea_, *childTabs_, services_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("splMain");
    splitter_->addWidget(objectTabs_);
    splitter_->addWidget(children);
    splitter_->setStretchFactor(1, 1);
    // Starting widths of the tree pane and the child area; a saved splitter state in
    // RestoreGeometry replaces them.
    splitter_->setSizes({280, 744});
    setCentralWidget(splitter_);
    // Creates the status bar, where the actions' status tips show.
    statusBar();

    logonDialog_ = new TZIVeDILogonForm(source_, dest_, services_, this);
    batchFileDialogs_ = std::make_unique<TBatchFileDialogs>(app_.LogonBatchFileCreator(), scheduler_, services_, this);
    resize(1024, 700);
    // Runs after the default size, so a saved geometry overrides it and first-start centring uses
    // the 1024×700 rect.
    RestoreGeometry();
    // Starts logged off, so the actions match that state until Logon succeeds.
    SetLoggedOn(false);
}

// The pager goes first; otherwise the child windows destroyed with the area would still call
// Forget on it.
TMainForm::~TMainForm() { pager_.reset(); }

QAction* TMainForm::Action(MainCommand command) const { return actions_->Action(command); }

TObjectViewCommands TMainForm::ObjectViewCommands(bool source) {
    return {[this, source](const std::string& title, const std::string& sql) { ViewTableData(source, title, sql); },
            [this](TDBObjectFactory& factory) { CreateTable(factory); },
            [this](TDBObjectFactory& factory, const std::string& schema, const std::string& table) {
                ViewTableStruct(factory, schema, table);
            }};
}

TSqlForm* TMainForm::OpenSqlWindow(bool source, const std::string& title,
                                   const std::function<void(TSqlForm&)>& prepare) {
    // Stays null when the pager caught an error from the factory lambda, so callers receive null.
    TSqlForm* made = nullptr;
    pager_->Open(
        [&]() -> std::unique_ptr<QWidget> {
            auto form = std::make_unique<TSqlForm>(services_);
            form->SetObjectFactory(Side(source));
            if (prepare) prepare(*form);
            // Taken before the form is handed over, because the pager returns only the sub-window.
            made = form.get();
            return form;
        },
        Q(title));
    return made;
}

void TMainForm::OpenSqlFile(bool source) {
    const std::optional<std::string> chosen =
        services_.ChooseOpenFile({"Open Sql File", "Sql File (*.sql)|*.sql", "sql", {}});
    if (!chosen) return;
    const std::string file = WithDefaultExtension(*chosen, "sql");
    const std::string provider = Side(source).GetDictionary().GetProviderName();
    // The file loads in prepare, before Open shows and activates the window.
    OpenSqlWindow(source, SqlWindowTitle(source, provider, ExtractFileName(file)),
                  [&file](TSqlForm& form) { form.LoadSqlFile(file); });
}

void TMainForm::ViewTableData(bool source, const std::string& title, const std::string& sql) {
    // The statement is set and run only when the window could be made.
    if (TSqlForm* form = OpenSqlWindow(source, title, {})) {
        form->SetSqlText(sql);
        form->Run();
    }
}

void TMainForm::CreateTable(TDBObjectFactory& factory) {
    TCreateTableDlg dialog(services_, &factory.GetDictionary(), this);
    TNewTableCreator(factory, dialog).Execute();
}

void TMainForm::ViewTableStruct(TDBObjectFactory& factory, const std::string& schema, const std::string& table) {
    // The table's definition from the side's dictionary, and a creator for the side's database
    // type, feed the dialog in view mode.
    const std::unique_ptr<TTableInfo> definition = factory.GetDictionary().GetTableInfo(schema, table);
    const std::unique_ptr<TTableCreator> creator = NewTableCreator(factory.GetDBType());
    TCreateTableDlg dialog(services_, &factory.GetDictionary(), this);
    dialog.ViewTableInfo(*creator, *definition);
}

bool TMainForm::SqlWindowRunning() const {
    for (int index = 0; index < pager_->Count(); ++index) {
        // Only windows whose widget is a TSqlForm count; qobject_cast gives null for the others.
        const auto* form = qobject_cast<const TSqlForm*>(pager_->Window(index)->widget());
        if (form && form->Running()) return true;
    }
    return false;
}

bool TMainForm::ResolveUnsavedSqlText() {
    for (int index = 0; index < pager_->Count(); ++index) {
        auto* form = qobject_cast<TSqlForm*>(pager_->Window(index)->widget());
        if (!form || !form->HasUnsavedText()) continue;
        // Brings the window to the front before its question, so the user sees which text is
        // meant.
        pager_->Activate(index);
        // The first cancel ends the loop; forms after it are not asked.
        if (!form->ResolveUnsavedText()) return false;
    }
    return true;
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a show the program requests, not one from the window system; the zero timer lets the
    // show finish before the logon dialog opens.
    if (!event->spontaneous()) QTimer::singleShot(0, this, Guarded([this] { AfterShown(); }));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool keepOpen = true;
    // keepOpen starts true and changes only when the check completes; running SQL or a cancel on
    // unsaved text keeps the window open.
    RunGuarded([this, &keepOpen] { keepOpen = SqlWindowRunning() || !ResolveUnsavedSqlText(); });
    if (keepOpen) {
        event->ignore();
        return;
    }
    // Geometry is saved only when the close goes ahead.
    RunGuarded([this] { SaveGeometry(); });
    QMainWindow::closeEvent(event);
}

void TMainForm::AfterShown() {
    if (!sourceFacade_->IsConnected() || !destFacade_->IsConnected()) Logon();
    // startDialogShown_ limits the start dialog to once per window, even if AfterShown runs again.
    if (loggedOn_ && !startDialogShown_ && !CurrentAppSettings().notShowLaunch) {
        startDialogShown_ = true;
        ShowStartDialog();
    }
}

void TMainForm::Logon() {
    logonDialog_->Execute();
    // A cancelled or partial logon changes nothing here: state, captions and trees stay as they
    // were.
    if (!sourceFacade_->IsConnected() || !destFacade_->IsConnected()) return;
    SetLoggedOn(true);
    // Named before the trees fill, so that a tree that fails to fill
    // leaves a window that says what it is logged on to.
    const std::string sourceProvider = source_.GetDictionary().GetProviderName();
    const std::string destProvider = dest_.GetDictionary().GetProviderName();
    objectTabs_->setTabText(0, Q(SideTabCaption(sourceProvider, true)));
    objectTabs_->setTabText(1, Q(SideTabCaption(destProvider, false)));
    setWindowTitle(Q(LoggedOnCaption(sourceProvider, source_.GetDictionary().GetConnectionName(), destProvider,
                                     dest_.GetDictionary().GetConnectionName())));
    // Binding fills the trees, done last (see above).
    sourceView_->Bind(source_);
    destView_->Bind(dest_);
}

void TMainForm::Logoff() {
    // A running script holds the connection (its window repaints while it
    // runs); logging off under it would free what it runs on.
    if (SqlWindowRunning()) return;
    if (!ResolveUnsavedSqlText()) return;
    if (!sourceFacade_->Logoff()) return;
    if (!destFacade_->Logoff()) return;
    SetLoggedOn(false);
    sourceView_->Clear();
    destView_->Clear();
    setWindowTitle(Q(NotLoggedOnCaption()));
    // Child windows close last; their unsaved text was resolved above.
    pager_->CloseAll();
}

void TMainForm::SetLoggedOn(bool loggedOn) {
    loggedOn_ = loggedOn;
    actions_->SetLoggedOn(loggedOn);
}

void TMainForm::ShowStartDialog() {
    TStartTaskDlg dialog(
        [this](const std::string& convertType) { return app_.SessionObjectFactory().RecentSessionFiles(convertType); },
        this);
    services_.ShowModal(dialog);
    if (!dialog.Choice()) return;
    const TStartChoice& choice = *dialog.Choice();
    // A session choice without a file asks for one through OpenSession; otherwise the launcher
    // gets the type and the chosen file, which may be empty.
    if (choice.session && choice.sessionFile.empty()) {
        OpenSession(choice.convertType);
    } else {
        launcher_.Launch(choice.convertType, choice.sessionFile);
    }
}

void TMainForm::OpenSession(const std::string& convertType) {
    const ConvertKind& kind = ConvertKindOf(convertType);
    const auto chosen = services_.ChooseOpenFile({kind.sessionCaption, kind.sessionFilter, kind.sessionExt, {}});
    // A cancelled file dialog launches nothing.
    if (chosen) launcher_.Launch(convertType, WithDefaultExtension(*chosen, kind.sessionExt));
}

void TMainForm::Run(MainCommand command) {
    using C = MainCommand;
    // Commands with a convert type are the wizards and sessions; they return before the switch.
    if (!ConvertTypeOfCommand(command).empty()) {
        if (IsSessionCommand(command)) {
            OpenSession(ConvertTypeOfCommand(command));
        } else {
            launcher_.Launch(ConvertTypeOfCommand(command), {});
        }
        return;
    }
    switch (command) {
        case C::Logon:
            Logon();
            break;
        case C::Logoff:
            Logoff();
            break;
        case C::DatabaseInformation:
            // The returned dialog is a temporary, freed at the end of the statement after
            // ShowModal returns.
            services_.ShowModal(*NewDatabaseInformationDlg(app_.GetSourceDBInfo(), app_.GetDestDBInfo(), this));
            break;
        case C::CreateBatchFile:
            batchFileDialogs_->Create();
            break;
        case C::ScheduledTasks: {
            TTaskListDlg tasks(scheduler_, this);
            services_.ShowModal(tasks);
            break;
        }
        case C::HelpContent:
            OpenHelp(services_, ProgramFolder() + "Help.chm");
            break;
        case C::ShowLog:
            services_.ShowModal(*NewLogViewerDlg(this));
            break;
        case C::OpenExceptionFile:
            // The file the window mode's exception log writes.
            OpenExistingFile(services_, AppDataFolder(app_.AppName()) + "exception.log");
            break;
        case C::About:
            services_.ShowMessage("Tabvane\n\nCopies table data from Microsoft SQL Server into IBM DB2.");
            break;
        case C::Exit:
            close();
            break;
        case C::SelectTask:
            ShowStartDialog();
            break;
        case C::SourceSqlQuery:
        case C::TargetSqlQuery: {
            const bool source = command == C::SourceSqlQuery;
            OpenSqlWindow(source, SqlWindowTitle(source, Side(source).GetDictionary().GetProviderName(), "Query"), {});
            break;
        }
        case C::OpenSourceSqlFile:
        case C::OpenTargetSqlFile:
            OpenSqlFile(command == C::OpenSourceSqlFile);
            break;
        // Everything else, including the window-layout commands, goes to RunWindowCommand.
        default:
            RunWindowCommand(command);
            break;
    }
}

void TMainForm::RunWindowCommand(MainCommand command) {
    using C = MainCommand;
    switch (command) {
        case C::WindowArrange:
            mdiArea_->tileSubWindows();
            break;
        case C::WindowCascade:
            mdiArea_->cascadeSubWindows();
            break;
        case C::WindowClose:
            mdiArea_->closeActiveSubWindow();
            break;
        case C::WindowMinimizeAll:
            for (QMdiSubWindow* window : mdiArea_->subWindowList()) window->showMinimized();
            break;
        case C::WindowTileHorizontally:
            // "Horizontally" stacks the windows one above the other, hence Qt::Vertical;
            // "vertically" places them side by side.
            TileSubWindows(*mdiArea_, Qt::Vertical);
            break;
        case C::WindowTileVertically:
            TileSubWindows(*mdiArea_, Qt::Horizontal);
            break;
        default:
            break;  // the tool bar's drop-downs only open their menus
    }
}

void TMainForm::RestoreGeometry() {
    const RegistryValues window = RegistryStore().ReadKey(kWindowKey);
    const auto geometry = window.ReadString("Geometry");
    // A missing value and bytes that restoreGeometry rejects both lead to centring.
    if (!geometry || !restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry)))) {
        // The first start: the middle of the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Offset of the window's centre from the available area's centre: for a 1920×1040
            // screen and the 1024×700 default, (959,519) − (511,349) = (448,170).
            move(screen->availableGeometry().center() - rect().center());
        }
    }
    // Restored on its own; without a value the 280/744 sizes stay.
    if (const auto splitter = window.ReadString("Splitter")) {
        splitter_->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*splitter)));
    }
}

void TMainForm::SaveGeometry() {
    RegistryStore().Edit(kWindowKey, [this](RegistryValues& window) {
        // Both are stored as base64 text, the form RestoreGeometry decodes.
        window.WriteString("Geometry", saveGeometry().toBase64().toStdString());
        window.WriteString("Splitter", splitter_->saveState().toBase64().toStdString());
    });
}

}  // namespace tabvane
