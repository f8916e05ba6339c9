#include "ui/wizard/QtWizardWindows.h"

#include "db/DBObjectFactory.h"
#include "ui/CreateTableDlg.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/SqlForm.h"
#include "uilogic/WindowTexts.h"

#include <QCoreApplication>

namespace tabvane {

QtWizardWindows::QtWizardWindows(UIServices& services, TDBDictionary* dictionary, QWidget& window)
    : services_(services), createTable_(new TCreateTableDlg(services, dictionary, &window)) {}

void QtWizardWindows::ShowQueryModal(TDBObjectFactory& side, bool source, const std::string& sql) {
    TSqlForm form(services_);
    form.SetObjectFactory(side);
    form.setWindowTitle(Q(SqlWindowTitle(source, side.GetDictionary().GetProviderName(), sql)));
    form.SetSqlText(sql);
    form.RunModal();
}

TCreateTableDialog& QtWizardWindows::CreateTableDialog() { return *createTable_; }

void QtWizardWindows::SetApplicationTitle(const std::string& title) { QCoreApplication::setApplicationName(Q(title)); }

void QtWizardWindows::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(&postTarget_, [call = std::move(call)] { RunGuarded(call); }, Qt::QueuedConnection);
}

}  // namespace tabvane
