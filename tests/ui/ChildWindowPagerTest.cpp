// The child windows of the main window and their tab bar.
#include "ui/MDIPager.h"
#include "ui/support/RecordingUIServices.h"
#include "ui/support/Widgets.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// A window holds a tab bar above an MDI area, and the pager ties the two together. The window is
// shown so that visibility checks reflect the real state.
class ChildWindowPager : public testing::Test {
protected:
    ChildWindowPager() {
        auto* layout = new QVBoxLayout(&window);
        tabs = new QTabBar(&window);
        area = new QMdiArea(&window);
        layout->addWidget(tabs);
        layout->addWidget(area);
        pager = std::make_unique<TMDIPager>(*area, *tabs, services);
        window.resize(640, 480);
        window.show();
    }
    ~ChildWindowPager() override { pager.reset(); }

    QMdiSubWindow* Open(const char* title) {
        // The pager gets a factory for the window's content and its title, and returns the new
        // sub-window, or null when making it failed.
        return pager->Open([title] { return std::make_unique<QLabel>(title); }, title);
    }
    std::vector<std::string> Tabs() const {
        std::vector<std::string> texts;
        for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i).toStdString());
        return texts;
    }
    std::string Active() const {
        return area->activeSubWindow() ? area->activeSubWindow()->windowTitle().toStdString() : "";
    }
    void Close(int index) {
        pager->CloseTab(index);
        // Events are processed after each close, so the tabs and active window are checked once
        // the close has been handled.
        test::ProcessEvents();
    }

    test::RecordingUIServices services;
    QWidget window;
    QTabBar* tabs;
    QMdiArea* area;
    std::unique_ptr<TMDIPager> pager;
};

TEST_F(ChildWindowPager, EachWindowGetsATabShownMaximisedAndTheBarHidesWhenTheLastCloses) {
    EXPECT_FALSE(tabs->isVisible());
    QMdiSubWindow* first = Open("Source SQL Server: Query");
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(first->isMaximized());
    Open("Target DB2: Query");
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Source SQL Server: Query", "Target DB2: Query"}));
    EXPECT_EQ(Active(), "Target DB2: Query");
    tabs->setCurrentIndex(0);
    EXPECT_EQ(Active(), "Source SQL Server: Query") << "a tab brings its window to the front";
    Close(0);
    Close(0);
    EXPECT_TRUE(Tabs().empty());
    EXPECT_FALSE(tabs->isVisible());
}

// Closing C at index 2 activates B, the tab before it. Closing A at index 0 has no tab before it,
// so the last tab, D, becomes active.
TEST_F(ChildWindowPager, ClosingActivatesTheTabBeforeOrTheLastAfterTheFirst) {
    Open("A");
    Open("B");
    Open("C");
    Open("D");
    Close(2);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(Active(), "B");
    Close(0);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(Active(), "D");
}

TEST_F(ChildWindowPager, TheTabMenuActsOnItsOwnTabEvenAfterOthersClosed) {
    Open("A");
    Open("B");
    Open("C");
    // The menu is built for C at index 2. After A closes, C sits at index 1, yet the menu's Close
    // still closes C, leaving only B.
    const std::unique_ptr<QMenu> menu = pager->NewTabMenu(2);
    Close(0);
    menu->actions().at(0)->trigger();  // "Close" of the tab that was third
    test::ProcessEvents();
    EXPECT_EQ(Tabs(), std::vector<std::string>{"B"});
    // A point outside the bar hits no tab, so no menu opens and nothing changes.
    pager->ShowTabMenu(QPoint(-50, -50));  // no tab there: nothing happens
    EXPECT_EQ(Tabs(), std::vector<std::string>{"B"});
}

TEST_F(ChildWindowPager, RenamingToBlanksChangesNothing) {
    QMdiSubWindow* window = Open("Target DB2: Query");
    // inputAnswer is the next answer of the input box. Blanks and a cancel both leave the name as
    // it was, and every call asks with the caption "Rename Tab Name".
    services.inputAnswer = "   ";
    pager->RenameTab(0);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Target DB2: Query"});
    services.inputAnswer = std::nullopt;  // cancelled
    pager->RenameTab(0);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Target DB2: Query"});
    services.inputAnswer = "Orders check";
    pager->RenameTab(0);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Orders check"});
    EXPECT_EQ(window->windowTitle().toStdString(), "Orders check");
    EXPECT_EQ(services.inputs, std::vector<std::string>(3, "Rename Tab Name"));
}

// A factory that throws makes Open return null and report a "System Error" with the exception's
// text, and no tab is added.
TEST_F(ChildWindowPager, AWindowThatCannotBeMadeIsReportedAsASystemError) {
    EXPECT_EQ(pager->Open([]() -> std::unique_ptr<QWidget> { throw std::runtime_error("out of handles"); }, "X"),
              nullptr);
    EXPECT_EQ(services.errors, std::vector<std::string>{"System Error: Cannot create the window \"X\": out of handles"});
    EXPECT_TRUE(Tabs().empty());
}

}  // namespace
}  // namespace tabvane
