#pragma once

#include "ui/DBLogonForm.h"

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tabvane {

class TConfigCliDlg;

// The DB2 logon page: database, protocol ("TCPIP" shows Hostname and
// Port, "Standard" hides them), user and password (both required), the
// Unicode switch, and the link to the DB2 CLI driver folder dialog.
class TDB2LogonForm : public TDBLogonForm {
    Q_OBJECT
public:
    explicit TDB2LogonForm(QWidget* parent = nullptr);

    // The link "Configure DB2 CLI Driver": the folder dialog (its result
    // is not used).
    void ConfigureCliDriver();

    // In this order: with TCP, "Please input Hostname." and "Please input
    // Port."; then "Please input Database.", "Please input Username.",
    // "Please input edtPassword.".
    bool CheckInput() override;
    void ShowOption(TDBLogonOption& option) override;
    void ReadOption(TDBLogonOption& option) override;

protected:
    void InitPage() override;

private:
    // The protocol text chosen; empty when none is.
    QString ProtocolText() const;
    void SelectProtocol(const QString& protocol);
    // Hostname and Port, with their labels, are shown exactly when the
    // protocol contains "TCP".
    void ApplyProtocolVisibility();
    bool UsesTcp() const;

    QFormLayout* form_;
    QLineEdit* database_;
    QRadioButton* tcpip_;
    QRadioButton* standard_;
    QLabel* hostnameLabel_;
    QLineEdit* hostname_;
    QLabel* portLabel_;
    QLineEdit* port_;
    QLineEdit* username_;
    QLineEdit* password_;
    QCheckBox* savePassword_;
    QCheckBox* useUnicode_;
    QButtonGroup* protocols_;
    TConfigCliDlg* configCliDlg_;  // a child of the page
};

}  // namespace tabvane
