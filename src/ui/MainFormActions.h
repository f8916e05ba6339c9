#pragma once

#include "uilogic/MainCommands.h"

#include <QList>

#include <functional>
#include <map>

class QAction;
class QMainWindow;
class QMenu;

namespace tabvane {

// The main window's commands as Qt actions, with its menus (File,
// Database, Tools, Window, Help) and its tool bar (Logon, Logoff, the
// drop-downs "Import", "Open Session File" and "Sql Query", "Select
// Task"). One action per command; the state table (IsMainCommandEnabled)
// sets their enables in one place.
class TMainFormActions {
public:
    using Runner = std::function<void(MainCommand)>;

    // Builds the actions, menus and tool bar on the window; each action
    // runs its command through runner (guarded).
    TMainFormActions(QMainWindow& window, Runner runner);

    QAction* Action(MainCommand command) const { return actions_.at(command); }
    // The four wizard actions, for the object trees' popup menus.
    QList<QAction*> WizardActions() const;
    // Enables every action as the state table says for the state.
    void SetLoggedOn(bool loggedOn);

private:
    void BuildMenus(QMainWindow& window);
    void BuildToolBar(QMainWindow& window);
    QMenu* DropDown(QMainWindow& window, MainCommand command, const std::vector<MainCommand>& items);

    std::map<MainCommand, QAction*> actions_;
    QMenu* openSessionMenu_ = nullptr;  // the File menu's "Open Session"
};

}  // namespace tabvane
