#pragma once

#include "uilogic/wizard/WizardEnvironment.h"

#include <QObject>

class QWidget;

namespace tabvane {

class TCreateTableDlg;
class TDBDictionary;
class WindowServices;

// The wizard's other windows on the desktop: the modal SQL window of
// "View", the create-table dialog (a child of the wizard's window, which
// frees it), the application's name as its title, and calls posted to
// the window thread (dropped when this object goes first).
class QtWizardWindows : public TWizardWindows {
public:
    // dictionary: the target's, for the create-table dialog's schemas.
    QtWizardWindows(WindowServices& services, TDBDictionary* dictionary, QWidget& window);

    void ShowQueryModal(TDBObjectFactory& side, bool source, const std::string& sql) override;
    TCreateTableDialog& CreateTableDialog() override;
    std::unique_ptr<TModalForm> NewMapFieldsDialog() override;
    void SetApplicationTitle(const std::string& title) override;
    void Post(std::function<void()> call) override;

private:
    WindowServices& services_;
    TCreateTableDlg* createTable_;  // a child of the window
    QObject postTarget_;
};

}  // namespace tabvane
