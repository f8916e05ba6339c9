#pragma once

#include "app/DBConvertApp.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/support/WindowTestBed.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/OutputDlg.h"
#include "ui/wizard/SummaryPages.h"
#include "ui/wizard/WizardPage.h"
#include "uilogic/wizard/RunNames.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace tabvane::test {

inline TConvertSessionObjectFactory& SessionFactory(TDBConvertApp& app) {
    return dynamic_cast<TConvertSessionObjectFactory&>(app.SessionObjectFactory());
}

// A wizard of the convert type on the test bed's sides (connected first).
inline std::unique_ptr<TConvertWizard> NewWizard(WindowTestBed& bed, const std::string& convertType) {
    bed.ConnectBothSides();
    return TConvertWizard::New(convertType, SessionFactory(bed.App()), bed.services);
}

// Lets the window thread work until the condition holds; false when it
// does not within the time.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// The page's button of that name; raises when it has none.
inline QPushButton& PageButton(const TWizardPage& page, const char* name) {
    QPushButton* button = page.Button(name);
    if (!button) throw std::runtime_error("no button \"" + std::string(name) + "\" on the page");
    return *button;
}

// Chooses an entry of a drop-down list as the user does.
inline void ChooseAsUser(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    if (index < 0) throw std::runtime_error("no item \"" + text.toStdString() + "\"");
    box.setCurrentIndex(index);
    emit box.activated(index);
}

// The lines of a run page's "Output" (none while it is empty).
inline std::vector<std::string> OutputLines(const QWidget& runPage) {
    std::vector<std::string> lines;
    const auto* memo = runPage.findChild<QPlainTextEdit*>(run_names::kMemOutput);
    if (!memo) throw std::runtime_error("no \"memOutput\" on the page");
    const QString text = memo->toPlainText();
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    return lines;
}

// The number the line "Total Convert Records: <n>" of a run's output
// reports; -1 without one.
inline int ReportedTotal(const std::vector<std::string>& lines) {
    const std::string prefix = "Total Convert Records: ";
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) return std::stoi(line.substr(prefix.size()));
    }
    return -1;
}

inline std::vector<std::string> ItemsOf(const QComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
    return items;
}

// Sets offThread when the run page's bar, memo or list of tables (where
// the page has one) changes on a thread other than the window's: the
// run's threads must post what they show.
inline void WatchTheRunPageThread(TOutputDlg& page, std::atomic<bool>& offThread) {
    const auto check = [&offThread] {
        if (QThread::currentThread() != qApp->thread()) offThread = true;
    };
    QObject::connect(page.findChild<QProgressBar*>(run_names::kPbConvert), &QProgressBar::valueChanged, check);
    QObject::connect(page.findChild<QPlainTextEdit*>(run_names::kMemOutput), &QPlainTextEdit::textChanged, check);
    if (auto* list = page.findChild<QTableWidget*>(run_names::kGrdRunItems)) {
        QObject::connect(list, &QTableWidget::itemChanged, check);
    }
}

}  // namespace tabvane::test
