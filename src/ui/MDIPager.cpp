/*
 * Keeps a tab bar in step with the child windows of an MDI area. windows_ holds one entry per tab,
 * in the same order, so a tab index is also an index into windows_. Open adds a window and its tab
 * together. A window's destroyed signal drives Forget, which drops both and activates a neighbour.
 * Tab clicks and tab changes reach the area through Activate, and the area's own activation sets
 * the current tab in return. Slots run through Guarded or RunGuarded.
 */
#include "ui/MDIPager.h"

#include "platform/Text.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/UIServices.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

namespace tabvane {

TMDIPager::TMDIPager(QMdiArea& area, QTabBar& tabs, UIServices& services)
    : area_(area), tabs_(tabs), services_(services) {
    // Hidden until Open adds the first tab; Forget hides it again when the last window goes.
    tabs_.hide();
    // Right-clicks arrive as customContextMenuRequested and go to ShowTabMenu instead of a
    // built-in menu.
    tabs_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tabs_, &QTabBar::tabBarClicked, this, Guarded([this](int index) { Activate(index); }));
    connect(&tabs_, &QTabBar::currentChanged, this, Guarded([this](int index) { Activate(index); }));
    connect(&tabs_, &QTabBar::customContextMenuRequested, this,
            Guarded([this](const QPoint& position) { ShowTabMenu(position); }));
    // A window activated from the area's side makes its tab current; a window not in windows_
    // gives -1 and is skipped.
    connect(&area_, &QMdiArea::subWindowActivated, this, Guarded([this](QMdiSubWindow* window) {
                const int index = IndexOf(window);
                if (index >= 0) tabs_.setCurrentIndex(index);
            }));
}

QMdiSubWindow* TMDIPager::Open(const std::function<std::unique_ptr<QWidget>()>& make, const QString& title) {
    std::unique_ptr<QWidget> child;
    // An exception from make is shown and nothing is added, so windows_ and the tabs stay in step.
    try {
        child = make();
    } catch (const std::exception& error) {
        services_.ShowError("System Error", "Cannot create the window \"" + S(title) + "\": " + error.what());
        return nullptr;
    }
    child->setWindowTitle(title);
    // The area takes the released widget and wraps it in a new sub-window it owns.
    QMdiSubWindow* window = area_.addSubWindow(child.release());
    // A widget that set its own icon keeps it; the others get the style's detail-view icon.
    if (!window->widget()->testAttribute(Qt::WA_SetWindowIcon)) {
        window->setWindowIcon(window->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    // Closing then destroys the window, which fires destroyed and so Forget; CloseTab and CloseAll
    // depend on this to remove tabs.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Forget takes only a QObject pointer, because destroyed fires after the QMdiSubWindow part of
    // the object is gone.
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { RunGuarded([&] { Forget(gone); }); });
    // Both fields start as the same pointer: Forget compares object, while Window and IndexOf use
    // window.
    windows_.push_back({window, window});
    // The tab is appended at the end, like the push_back, so its index equals the window's place
    // in windows_.
    const int index = tabs_.addTab(title);
    tabs_.show();
    window->showMaximized();
    Activate(index);
    return window;
}

QMdiSubWindow* TMDIPager::Window(int index) const {
    // Out-of-range indexes, including -1 from tabAt or IndexOf, give null; this lets Activate,
    // CloseTab and RenameTab treat -1 as no tab.
    return index >= 0 && index < Count() ? windows_[static_cast<std::size_t>(index)].window : nullptr;
}

int TMDIPager::IndexOf(const QMdiSubWindow* window) const {
    for (int index = 0; index < Count(); ++index) {
        if (windows_[static_cast<std::size_t>(index)].window == window) return index;
    }
    return -1;
}

void TMDIPager::Activate(int index) {
    QMdiSubWindow* window = Window(index);
    if (!window) return;
    // The index is set only when it differs, so currentChanged does not fire again into Activate
    // for the same tab.
    if (tabs_.currentIndex() != index) tabs_.setCurrentIndex(index);
    area_.setActiveSubWindow(window);
}

void TMDIPager::CloseTab(int index) {
    if (QMdiSubWindow* window = Window(index)) window->close();
}

void TMDIPager::CloseAll() {
    // The loop runs over a copy, so windows_ can shrink through Forget without upsetting the loop.
    for (const Child& child : std::vector<Child>(windows_)) child.window->close();
}

void TMDIPager::Forget(QObject* window) {
    // The window is being destroyed: only its address is compared.
    const auto found =
        std::find_if(windows_.begin(), windows_.end(), [window](const Child& child) { return child.object == window; });
    if (found == windows_.end()) return;
    // The position is taken before the erase, because removeTab needs the same index.
    const int index = static_cast<int>(found - windows_.begin());
    windows_.erase(found);
    {
        // Signals are blocked so that removeTab's currentChanged does not activate a window from a
        // stale index; the choice is made below instead.
        const QSignalBlocker quiet(&tabs_);
        tabs_.removeTab(index);
    }
    if (windows_.empty()) {
        tabs_.hide();
        return;
    }
    // Example: with three tabs, closing index 1 activates 0; closing index 0 leaves two tabs and
    // activates Count() - 1 = 1, the last.
    Activate(index > 0 ? index - 1 : Count() - 1);
}

void TMDIPager::RenameTab(int index) {
    QMdiSubWindow* window = Window(index);
    if (!window) return;
    const std::optional<std::string> name =
        services_.InputBox("Rename Tab Name", "New name:", S(tabs_.tabText(index)));
    // A cancel (no value) or a name of only blanks leaves tab and window unchanged.
    if (!name || Trim(*name).empty()) return;
    tabs_.setTabText(index, Q(*name));
    window->setWindowTitle(Q(*name));
    // The title goes to the tab, the sub-window and its inner widget, so all three read alike.
    if (window->widget()) window->widget()->setWindowTitle(Q(*name));
}

std::unique_ptr<QMenu> TMDIPager::NewTabMenu(int index) {
    // The actions hold the window, not the index: the index of a tab
    // changes when another window closes.
    QPointer<QMdiSubWindow> window = Window(index);
    auto menu = std::make_unique<QMenu>();
    // A QPointer whose window has closed reads as null, and IndexOf gives -1, so the command then
    // does nothing.
    menu->addAction("Close", this, Guarded([this, window] { CloseTab(IndexOf(window)); }));
    menu->addAction("Rename", this, Guarded([this, window] { RenameTab(IndexOf(window)); }));
    return menu;
}

void TMDIPager::ShowTabMenu(const QPoint& position) {
    const int index = tabs_.tabAt(position);
    if (index < 0) return;
    Activate(index);
    // Activating first brings the right-clicked window to the front; the menu runs modally and is
    // freed when the temporary unique_ptr ends.
    NewTabMenu(index)->exec(tabs_.mapToGlobal(position));
}

}  // namespace tabvane
