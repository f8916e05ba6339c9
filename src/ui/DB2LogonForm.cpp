/*
 * Builds the DB2 logon page on the shared logon base and moves its values to and from a DB2 logon
 * option. The constructor creates the controls, lays them out in a form and wires the protocol
 * buttons and the CLI driver link. The chosen protocol decides whether the Hostname and Port rows
 * show. ShowOption fills the controls from an option and ReadOption writes them back; both require
 * the option to be a TDB2DBLogonOption.
 */
#include "ui/DB2LogonForm.h"

#include "dialects/db2/DB2DBLogonOption.h"
#include "ui/ConfigCliDlg.h"
#include "ui/LogonPageControls.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

constexpr int kDefaultPort = 50000;

QLineEdit* NewTextBox(QWidget& page, const char* objectName, const char* text = "") {
    auto* box = new QLineEdit(text, &page);
    box->setObjectName(objectName);
    return box;
}

QRadioButton* NewRadio(QWidget& parent, const char* caption, const char* objectName) {
    auto* radio = new QRadioButton(caption, &parent);
    radio->setObjectName(objectName);
    return radio;
}

}  // namespace

TDB2LogonForm::TDB2LogonForm(QWidget* parent) : TDBLogonForm(parent) {
    setObjectName("TDB2LogonForm");
    QComboBox* recent = NewRecentDatabasesBox(*this);
    database_ = NewTextBox(*this, "edtDatabase", "sample");
    // The two radios share a plain child widget for their layout and a QButtonGroup for
    // exclusivity and the toggle signal.
    auto* protocolGroup = new QWidget(this);
    protocolGroup->setObjectName("rgProtocol");
    tcpip_ = NewRadio(*protocolGroup, "TCPIP", "rbTCPIP");
    standard_ = NewRadio(*protocolGroup, "Standard", "rbStandard");
    protocols_ = new QButtonGroup(this);
    protocols_->addButton(tcpip_);
    protocols_->addButton(standard_);
    auto* protocolColumns = new QHBoxLayout(protocolGroup);
    protocolColumns->setContentsMargins(0, 0, 0, 0);
    protocolColumns->addWidget(tcpip_, 1);
    protocolColumns->addWidget(standard_, 1);
    // This is checked before the toggle handler is connected below, so no handler runs here; the
    // Hostname and Port rows start visible, which matches TCPIP.
    tcpip_->setChecked(true);
    hostnameLabel_ = new QLabel("Hostname", this);
    hostnameLabel_->setObjectName("lblHostname");
    hostname_ = NewTextBox(*this, "edtHostname", "127.0.0.1");
    portLabel_ = new QLabel("Port", this);
    portLabel_->setObjectName("lblPort");
    port_ = NewPortBox(*this, "edtPort");
    port_->setText(QString::number(kDefaultPort));
    username_ = NewTextBox(*this, "edtUsername");
    password_ = NewPasswordBox(*this);
    savePassword_ = new QCheckBox("Save Password", this);
    savePassword_->setObjectName("chkSavePassword");
    useUnicode_ = new QCheckBox("Use Unicode", this);
    useUnicode_->setObjectName("chkUseUnicode");
    useUnicode_->setChecked(true);
    auto* configure = new QLabel("<a href=\"configure\">Configure DB2 CLI Driver</a>", this);
    configure->setObjectName("lblConfigureCliDriver");
    configCliDlg_ = new TConfigCliDlg(this);

    auto* checks = new QHBoxLayout;
    checks->addWidget(savePassword_);
    checks->addWidget(useUnicode_);
    checks->addStretch(1);
    // Kept in form_ because ApplyProtocolVisibility shows and hides the Hostname and Port rows of
    // this form.
    form_ = NewPageForm();
    QFormLayout* form = form_;
    form->addRow("Recent Databases", recent);
    form->addRow("Database", database_);
    form->addRow("Protocol", protocolGroup);
    form->addRow(hostnameLabel_, hostname_);
    form->addRow(portLabel_, port_);
    form->addRow("Username", username_);
    form->addRow("Password", password_);
    form->addRow("", checks);
    form->addRow("", configure);
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addStretch(1);
    page->addLayout(NewConnectRow(*this));

    // Every toggle, including the unchecking of the former button, reapplies the row visibility
    // from whichever button is checked now.
    connect(protocols_, &QButtonGroup::buttonToggled, this, Guarded([this](QAbstractButton*, bool) {
                ApplyProtocolVisibility();
            }));
    connect(configure, &QLabel::linkActivated, this, Guarded([this](const QString&) { ConfigureCliDriver(); }));
}

void TDB2LogonForm::InitPage() {
    LoadRecentDatabases();
    update();
}

// "TCPIP" contains "TCP" and gives true; "Standard", or no checked button (empty text), gives
// false.
bool TDB2LogonForm::UsesTcp() const { return ProtocolText().contains("TCP"); }

// Stops at the first empty field, because Refuse shows its message, focuses that box and returns
// false. Hostname and Port are only required with TCP, so with "Standard" an empty hostname
// passes.
bool TDB2LogonForm::CheckInput() {
    if (UsesTcp()) {
        if (hostname_->text().isEmpty()) return Refuse("Please input Hostname.", *hostname_);
        if (port_->text().isEmpty()) return Refuse("Please input Port.", *port_);
    }
    if (database_->text().isEmpty()) return Refuse("Please input Database.", *database_);
    if (username_->text().isEmpty()) return Refuse("Please input Username.", *username_);
    if (password_->text().isEmpty()) return Refuse("Please input edtPassword.", *password_);
    return true;
}

void TDB2LogonForm::ShowOption(TDBLogonOption& option) {
    // A reference dynamic_cast throws std::bad_cast when the option is not a DB2 option.
    auto& db2 = dynamic_cast<TDB2DBLogonOption&>(option);
    username_->setText(Q(db2.Username));
    password_->setText(Q(db2.Password));
    savePassword_->setChecked(db2.SavePassword);
    // The database name travels in the option's Server field.
    database_->setText(Q(db2.Server));
    SelectProtocol(Q(db2.Protocol));
    hostname_->setText(Q(db2.Hostname));
    ShowPort(*port_, db2.Port, std::nullopt);
    useUnicode_->setChecked(db2.UseUnicodeFlag());
}

void TDB2LogonForm::ReadOption(TDBLogonOption& option) {
    auto& db2 = dynamic_cast<TDB2DBLogonOption&>(option);
    db2.Username = S(username_->text());
    db2.Password = S(password_->text());
    db2.SavePassword = savePassword_->isChecked();
    db2.Server = S(database_->text());
    // The checked radio's caption is stored, and SelectProtocol matches it back by caption; with
    // no button checked, an empty protocol is stored.
    db2.Protocol = S(ProtocolText());
    db2.Hostname = S(hostname_->text());
    db2.Port = PortText(*port_);
    // Stored as the text "True" or "False"; ShowOption reads it back through UseUnicodeFlag.
    db2.UseUnicode = useUnicode_->isChecked() ? "True" : "False";
}

QString TDB2LogonForm::ProtocolText() const {
    QAbstractButton* checked = protocols_->checkedButton();
    return checked ? checked->text() : QString();
}

void TDB2LogonForm::SelectProtocol(const QString& protocol) {
    // No button is checked when the option's protocol is neither.
    protocols_->setExclusive(false);
    // An exclusive group ignores unchecking its checked button, so exclusivity is off while each
    // button is set to match by caption; for example "Standard" checks rbStandard and unchecks
    // rbTCPIP.
    for (QAbstractButton* button : protocols_->buttons()) button->setChecked(button->text() == protocol);
    protocols_->setExclusive(true);
    // The toggles above already reapplied the rows through the signal; this call also covers the
    // case where no button changed.
    ApplyProtocolVisibility();
}

void TDB2LogonForm::ApplyProtocolVisibility() {
    // setRowVisible given the field widget hides or shows the whole row, its label included.
    form_->setRowVisible(hostname_, UsesTcp());
    form_->setRowVisible(port_, UsesTcp());
}

void TDB2LogonForm::ConfigureCliDriver() { configCliDlg_->Execute(Services()); }

}  // namespace tabvane
