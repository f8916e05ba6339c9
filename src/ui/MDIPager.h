#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QWidget;

namespace tabvane {

class UIServices;

// The child windows of the main window and their tab bar: each child
// window is shown maximised in the MDI area and gets a tab with its title.
// The tab bar shows while there are tabs. Clicking or right-clicking a tab
// brings its window to the front; closing a window removes its tab and
// activates the tab before it (the last tab when the first one closed).
// The tab popup ("Close", "Rename") acts on the tab under the mouse, and
// on nothing when there is no tab there.
class TMDIPager : public QObject {
    Q_OBJECT
public:
    // The area and the tab bar are borrowed and must outlive the pager;
    // the owner frees the pager before them, so that the child windows
    // closing with the area no longer reach it.
    TMDIPager(QMdiArea& area, QTabBar& tabs, UIServices& services);

    // Makes a child window and shows it with a tab titled title; an error
    // while making it is shown in an error box titled "System Error".
    // Returns the window, or none after an error.
    QMdiSubWindow* Open(const std::function<std::unique_ptr<QWidget>()>& make, const QString& title);
    // Closes the window of a tab / every child window.
    void CloseTab(int index);
    void CloseAll();
    // "Rename Tab Name": asks for a new name; a non-blank one renames the
    // tab and its window.
    void RenameTab(int index);
    // The tab popup of a tab: "Close" and "Rename" act on that tab's
    // window, wherever its tab has moved by then. The caller owns it.
    std::unique_ptr<QMenu> NewTabMenu(int index);
    // The tab popup for the tab at a point of the tab bar; nothing when no
    // tab is there.
    void ShowTabMenu(const QPoint& position);

    int Count() const { return static_cast<int>(windows_.size()); }
    QMdiSubWindow* Window(int index) const;
    int IndexOf(const QMdiSubWindow* window) const;
    // Brings the window of a tab to the front.
    void Activate(int index);

private:
    void Forget(QObject* window);

    QMdiArea& area_;
    QTabBar& tabs_;
    UIServices& services_;
    // In tab order; each window with its QObject, by which it is
    // recognised while it is being destroyed.
    struct Child {
        QObject* object;
        QMdiSubWindow* window;
    };
    std::vector<Child> windows_;
};

}  // namespace tabvane
