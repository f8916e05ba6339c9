#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

namespace tabvane {

class TDBLogonForm;
class TDBObjectFactory;
class WindowServices;

// "Tabvane Logon": one logon page per side on two tabs, the source's
// ("SQL Server (Source)") first and the target's ("DB2 (Target)") second,
// with "Ok", "Cancel" and "Help". A connection made on a page stays open
// whichever button closes the dialog.
//
// Enter connects the page shown while its side is not connected, and
// confirms the dialog otherwise; Escape cancels.
class TZIVeDILogonForm : public QDialog {
    Q_OBJECT
public:
    // Creates both pages by name for the factories' database types and
    // binds them to the factories' logons (borrowed; both must outlive the
    // dialog).
    TZIVeDILogonForm(TDBObjectFactory& source, TDBObjectFactory& dest, WindowServices& services,
                     QWidget* parent = nullptr);

    // Shows the dialog modally; true when both sides are connected
    // afterwards, whichever button closed it.
    bool Execute();

    // "Ok": asks to log on to a side that is not connected (activating its
    // tab), closes the dialog otherwise.
    void Ok();
    // "Help": the help topic of the active tab's caption.
    void Help();

    TDBLogonForm& Page(int index) const { return *pages_.at(index); }
    QTabWidget& Tabs() const { return *tabs_; }

protected:
    // Each showing refreshes both pages' status.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool BothConnected() const;

    WindowServices& services_;
    QTabWidget* tabs_;
    std::array<TDBLogonForm*, 2> pages_{};  // children of the tabs
    std::array<std::string, 2> providers_;
    QPushButton* ok_;
};

}  // namespace tabvane
