/*
 * Gives the wizard its Qt windows. The SQL view runs as a modal TSqlForm made on the stack for
 * each call. A single create-table dialog is made in the constructor. Each map-fields dialog is
 * wrapped in a QtModalForm. Posted calls are queued on an internal QObject.
 */
#include "ui/wizard/QtWizardWindows.h"

#include "db/DBObjectFactory.h"
#include "ui/CreateTableDlg.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/SqlForm.h"
#include "ui/WindowServices.h"
#include "ui/wizard/MapFieldsDlg.h"
#include "ui/wizard/QtControlForm.h"
#include "uilogic/WindowTexts.h"

#include <QCoreApplication>

namespace tabvane {
namespace {

// A dialog of its own (no parent), shown through the services.
class QtModalForm : public TModalForm {
public:
    QtModalForm(WindowServices& services, std::unique_ptr<QDialog> dialog)
        : services_(services), dialog_(std::move(dialog)), controls_(*dialog_) {}

    TControlForm& Controls() override { return controls_; }
    // true only when the dialog ends accepted.
    bool ShowModal() override { return services_.ShowModal(*dialog_) == QDialog::Accepted; }

private:
    WindowServices& services_;
    std::unique_ptr<QDialog> dialog_;
    QtControlForm controls_;
};

}  // namespace

QtWizardWindows::QtWizardWindows(WindowServices& services, TDBDictionary* dictionary, QWidget& window)
    : services_(services), createTable_(new TCreateTableDlg(services, dictionary, &window)) {}

void QtWizardWindows::ShowQueryModal(TDBObjectFactory& side, bool source, const std::string& sql) {
    // The form lives only for this call; RunModal returns when it closes.
    TSqlForm form(services_);
    form.SetObjectFactory(side);
    form.setWindowTitle(Q(SqlWindowTitle(source, side.GetDictionary().GetProviderName(), sql)));
    form.SetSqlText(sql);
    form.RunModal();
}

TCreateTableDialog& QtWizardWindows::CreateTableDialog() { return *createTable_; }

std::unique_ptr<TModalForm> QtWizardWindows::NewMapFieldsDialog() {
    return std::make_unique<QtModalForm>(services_, std::make_unique<TMapFieldsDlg>());
}

void QtWizardWindows::SetApplicationTitle(const std::string& title) { QCoreApplication::setApplicationName(Q(title)); }

void QtWizardWindows::Post(std::function<void()> call) {
    // The queued call runs later on postTarget_'s thread, inside RunGuarded. Qt discards it if
    // postTarget_ is destroyed before it runs.
    QMetaObject::invokeMethod(&postTarget_, [call = std::move(call)] { RunGuarded(call); }, Qt::QueuedConnection);
}

}  // namespace tabvane
