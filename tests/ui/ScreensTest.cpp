// The screenshots of the windows (scripts/ui-screenshots.sh): each test
// shows one window in a realistic state under Xvfb and saves the screen
// around it as <TABVANE_SCREENSHOTS>/<name>.png.
#include "app/DBConvertApp.h"
#include "db/DBObjectFactory.h"
#include "factory/AppSettings.h"
#include "platform/Process.h"
#include "ui/LogonBatchFileCreateDlg.h"
#include "ui/StartTaskDlg.h"
#include "ui/TextDialogs.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

#include <cstdlib>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;

// Shows the window, lets it paint, and saves the part of the screen it
// covers (with a margin) with ImageMagick's "import".
void SaveScreenshot(QWidget& window, const std::string& name) {
    const char* folder = std::getenv("TABVANE_SCREENSHOTS");
    ASSERT_NE(folder, nullptr) << "run through scripts/ui-screenshots.sh";
    window.show();
    window.raise();
    window.activateWindow();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    const QRect frame = window.frameGeometry().adjusted(-12, -12, 12, 12).intersected(window.screen()->geometry());
    const std::string crop = std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + "+" +
                             std::to_string(frame.x()) + "+" + std::to_string(frame.y());
    const std::string file = std::string(folder) + "/" + name + ".png";
    const ProcessResult saved = RunProcess({"import", "-window", "root", "-crop", crop, "+repage", file});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
}

void CenterOnScreen(QWidget& window) {
    window.adjustSize();
    const QRect screen = QApplication::primaryScreen()->geometry();
    window.move(screen.center() - QPoint(window.width() / 2, window.height() / 2));
}

class Screens : public testing::Test {
protected:
    test::WindowTestBed bed;
};

TEST_F(Screens, LogonSource) {
    TZIVeDILogonForm dialog(bed.Source(), bed.Dest(), bed.services);
    CenterOnScreen(dialog);
    dialog.show();
    test::WindowTestBed::FillSqlServerPage(*dialog.Tabs().widget(0));
    Click(Child<QPushButton>(*dialog.Tabs().widget(0), "btnConnect"));
    SaveScreenshot(dialog, "logon-source");
}

TEST_F(Screens, LogonTarget) {
    TZIVeDILogonForm dialog(bed.Source(), bed.Dest(), bed.services);
    CenterOnScreen(dialog);
    dialog.show();  // each showing refreshes the status: the attempt comes after
    dialog.Tabs().setCurrentIndex(1);
    test::WindowTestBed::FillDb2Page(*dialog.Tabs().widget(1));
    test::Type(Child<QLineEdit>(*dialog.Tabs().widget(1), "edtPassword"), "wrong");
    bed.target.FailConnect("[IBM][CLI Driver] SQL30082N  Security processing failed with reason \"24\"");
    Click(Child<QPushButton>(*dialog.Tabs().widget(1), "btnConnect"));
    SaveScreenshot(dialog, "logon-target");
}

TEST_F(Screens, MainWindow) {
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    form->View(true).SelectObject(false, "Orders");
    form->View(true).Tree().expandAll();
    form->resize(1100, 700);
    form->move(20, 20);
    SaveScreenshot(*form, "main-window");
}

TEST_F(Screens, StartDialog) {
    TStartTaskDlg dialog([](const std::string& type) {
        return type == "QueryToTable" ? std::vector<std::string>{"/home/dba/sessions/orders.ulq"}
                                      : std::vector<std::string>{};
    });
    CenterOnScreen(dialog);
    SaveScreenshot(dialog, "start-dialog");
}

TEST_F(Screens, DatabaseInformation) {
    bed.ConnectBothSides();
    auto dialog = NewDatabaseInformationDlg(bed.App().GetSourceDBInfo(), bed.App().GetDestDBInfo(), nullptr);
    CenterOnScreen(*dialog);
    SaveScreenshot(*dialog, "database-information");
}

TEST_F(Screens, BatchFile) {
    bed.ConnectBothSides();
    TLogonBatchFileCreateDlg dialog(bed.App().LogonBatchFileCreator(), bed.scheduler, bed.services);
    dialog.SetSessionFile("/home/dba/sessions/orders.ulq");
    CenterOnScreen(dialog);
    SaveScreenshot(dialog, "batch-file");
}

}  // namespace
}  // namespace tabvane
