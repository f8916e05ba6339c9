/*
 * Creates one QAction per MainCommand, owned by the main window, and lays them out in the menu bar
 * and the tool bar. Each action's triggered signal goes through Guarded to the runner with its
 * command. The three tool-bar drop-downs are actions given a menu of other actions, so one QAction
 * can appear in several places and one setEnabled covers all of them. SetLoggedOn enables or
 * disables the actions by IsMainCommandEnabled.
 */
#include "ui/MainFormActions.h"

#include "ui/QtText.h"
#include "ui/SlotGuard.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace tabvane {
namespace {

using C = MainCommand;

// Shared by the File menu, the Import drop-down and, through WizardActions, the tree popups.
const std::vector<MainCommand> kWizards = {C::TableToTable, C::QueryToTable, C::TablesToTables,
                                           C::SimilarTablesToOneTable};
const std::vector<MainCommand> kSessions = {C::TableToTableSession, C::QueryToTableSession, C::TablesToTablesSession,
                                            C::SimilarTablesToOneTableSession};
const std::vector<MainCommand> kSqlWindows = {C::SourceSqlQuery, C::TargetSqlQuery};

// The tool bar's glyphs, from the style's standard icons.
std::map<MainCommand, QStyle::StandardPixmap> ToolBarIcons() {
    // Only these six commands get icons; the others show text alone.
    return {{C::Logon, QStyle::SP_DialogApplyButton},    {C::Logoff, QStyle::SP_DialogCancelButton},
            {C::ImportMenu, QStyle::SP_ArrowForward},    {C::OpenSessionMenu, QStyle::SP_DialogOpenButton},
            {C::SqlQueryMenu, QStyle::SP_FileDialogDetailedView}, {C::SelectTask, QStyle::SP_FileDialogStart}};
}

}  // namespace

TMainFormActions::TMainFormActions(QMainWindow& window, Runner runner) {
    const std::map<MainCommand, QStyle::StandardPixmap> icons = ToolBarIcons();
    for (MainCommand command : AllMainCommands()) {
        auto* action = new QAction(Q(MainCommandCaption(command)), &window);
        // Object name from the caption without '&' and spaces; a caption "Open &Session" would
        // give "actOpenSession".
        action->setObjectName("act" + Q(MainCommandCaption(command)).remove('&').remove(' '));
        // The status tip is the caption without its accelerator marker.
        action->setStatusTip(action->text().remove('&'));
        const auto icon = icons.find(command);
        if (icon != icons.end()) action->setIcon(window.style()->standardIcon(icon->second));
        // The runner is copied into each lambda, so the actions do not depend on the constructor's
        // argument after it returns.
        QObject::connect(action, &QAction::triggered, &window, Guarded([runner, command] { runner(command); }));
        actions_[command] = action;
    }
    // Exit gets the platform's standard quit shortcut.
    actions_[C::Exit]->setShortcut(QKeySequence::Quit);
    BuildMenus(window);
    BuildToolBar(window);
}

QList<QAction*> TMainFormActions::WizardActions() const {
    QList<QAction*> wizards;
    for (MainCommand command : kWizards) wizards.append(Action(command));
    return wizards;
}

void TMainFormActions::BuildMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    const auto addAll = [this](QMenu* menu, const std::vector<MainCommand>& commands) {
        for (MainCommand command : commands) menu->addAction(Action(command));
    };
    QMenu* file = bar->addMenu("&File");
    addAll(file, kWizards);
    file->addSeparator();
    // Kept as a member so that SetLoggedOn can reach the submenu's own action, which is not in
    // actions_.
    openSessionMenu_ = file->addMenu("Open Session");
    openSessionMenu_->setObjectName("mnuOpenSession");
    addAll(openSessionMenu_, kSessions);
    file->addSeparator();
    addAll(file, {C::SourceSqlQuery, C::TargetSqlQuery, C::OpenSourceSqlFile, C::OpenTargetSqlFile});
    file->addSeparator();
    file->addAction(Action(C::Exit));
    QMenu* database = bar->addMenu("&Database");
    addAll(database, {C::Logon, C::Logoff});
    database->addSeparator();
    database->addAction(Action(C::DatabaseInformation));
    addAll(bar->addMenu("&Tools"), {C::CreateBatchFile, C::ScheduledTasks});
    addAll(bar->addMenu("&Window"), {C::WindowArrange, C::WindowCascade, C::WindowClose, C::WindowMinimizeAll,
                                     C::WindowTileHorizontally, C::WindowTileVertically});
    QMenu* help = bar->addMenu("&Help");
    addAll(help, {C::HelpContent, C::ShowLog, C::OpenExceptionFile});
    help->addSeparator();
    help->addAction(Action(C::About));
}

QMenu* TMainFormActions::DropDown(QMainWindow& window, MainCommand command, const std::vector<MainCommand>& items) {
    auto* menu = new QMenu(&window);
    for (MainCommand item : items) menu->addAction(Action(item));
    // The command's action carries the menu; in the tool bar it becomes a button that opens it.
    Action(command)->setMenu(menu);
    return menu;
}

void TMainFormActions::BuildToolBar(QMainWindow& window) {
    QToolBar* toolBar = window.addToolBar("Main");
    toolBar->setObjectName("tbMain");
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(Action(C::Logon));
    toolBar->addAction(Action(C::Logoff));
    toolBar->addSeparator();
    DropDown(window, C::ImportMenu, kWizards);
    DropDown(window, C::OpenSessionMenu, kSessions);
    DropDown(window, C::SqlQueryMenu, kSqlWindows);
    for (MainCommand command : {C::ImportMenu, C::OpenSessionMenu, C::SqlQueryMenu}) {
        toolBar->addAction(Action(command));
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(Action(command)))) {
            // InstantPopup opens the menu on a click anywhere on the button, instead of triggering
            // the drop-down's own action.
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
    toolBar->addSeparator();
    toolBar->addAction(Action(C::SelectTask));
}

void TMainFormActions::SetLoggedOn(bool loggedOn) {
    for (const auto& [command, action] : actions_) action->setEnabled(IsMainCommandEnabled(command, loggedOn));
    // The submenu's action follows the same rule as the tool-bar drop-down OpenSessionMenu.
    openSessionMenu_->menuAction()->setEnabled(IsMainCommandEnabled(C::OpenSessionMenu, loggedOn));
}

}  // namespace tabvane
