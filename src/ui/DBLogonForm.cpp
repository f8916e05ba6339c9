/*
 * Holds the logon page behaviour shared by each database's page: binding to a logon, the connect,
 * test and help buttons, the status label and the recent-databases box. Subclasses supply the
 * controls and the option transfer through CheckInput, ShowOption, ReadOption and InitPage.
 * SetLogon must come first, since most methods go through the logon and services it stores.
 * SetFormUseMode then finds the connect row by object name and wires it, and Connect relies on the
 * status label found there.
 */
#include "ui/DBLogonForm.h"

#include "access/Connection.h"
#include "db/DBLogon.h"
#include "platform/Error.h"
#include "ui/BusyCursor.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/WindowServices.h"
#include "uilogic/HelpFiles.h"
#include "uilogic/WindowTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace tabvane {
namespace {

// The connect button is this much wider in fumConfig.
constexpr int kConfigButtonExtraWidth = 16;

QColor ColourOf(StatusColour colour, const QWidget& widget) {
    switch (colour) {
        case StatusColour::Green:
            return QColor(0, 128, 0);
        case StatusColour::Red:
            return QColor(255, 0, 0);
        case StatusColour::WindowText:
            break;
    }
    // StatusColour::WindowText, and any value not listed above, uses the widget's own text colour.
    return widget.palette().color(QPalette::WindowText);
}

}  // namespace

TDBLogonForm::TDBLogonForm(QWidget* parent) : QWidget(parent) {}

template <typename Control>
Control* TDBLogonForm::Required(const char* name) const {
    // Searches only this page's descendants; if a subclass lacks the named control, this throws
    // with the name in the message.
    auto* control = findChild<Control*>(name);
    if (!control) throw Error("The logon page has no control \"" + std::string(name) + "\".");
    return control;
}

void TDBLogonForm::SetLogon(TDBLogon& logon, const std::string& sideWord, WindowServices& services) {
    logon_ = &logon;
    sideWord_ = sideWord;
    services_ = &services;
    // The callback keeps a reference to services, so the tunnel's host key questions are asked
    // through that object.
    logon.GetTunnel().SetHostKeyConfirmation(
        [&services](const std::string& question) { return services.ConfirmOkCancel(question); });
    InitPage();
}

void TDBLogonForm::SetFormUseMode(TFormUseMode mode) {
    // Only the first call looks up and wires the buttons; later calls just change the mode, so
    // clicks are never connected twice.
    if (!connect_) {
        status_ = Required<QLabel>("lblConnect");
        connect_ = Required<QPushButton>("btnConnect");
        help_ = Required<QPushButton>("btnHelp");
        connect(connect_, &QPushButton::clicked, this, Guarded([this] { Connect(); }));
        connect(help_, &QPushButton::clicked, this, Guarded([this] { Help(); }));
    }
    mode_ = mode;
    connect_->setText(mode == TFormUseMode::fumConfig ? "Test Connection" : "Connect");
    switch (mode) {
        case TFormUseMode::fumConfig:
            connect_->setMinimumWidth(connect_->sizeHint().width() + kConfigButtonExtraWidth);
            break;
        case TFormUseMode::fumSingleLogon:
            setWindowTitle("Logon - Tabvane");
            break;
        case TFormUseMode::fumMultiLogon:
            break;
        case TFormUseMode::fumSwitchLogon:
            connect_->hide();
            help_->hide();
            status_->hide();
            break;
    }
    ShowStatus(LogonStatus::NotConnected);
}

void TDBLogonForm::ShowStatus(LogonStatus status) {
    // Nothing is shown until SetFormUseMode has found the label.
    if (!status_) return;
    status_->setText(Q(LogonStatusText(status, mode_)));
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, ColourOf(LogonStatusColour(status), *this));
    status_->setPalette(palette);
}

void TDBLogonForm::ShowConnectState() {
    ShowStatus(GetConnection().Connected() ? LogonStatus::Connected : LogonStatus::NotConnected);
}

Connection& TDBLogonForm::GetConnection() const { return logon_->GetConnection(); }

TDBLogonOption& TDBLogonForm::Option() const { return logon_->GetLogonOption(); }

void TDBLogonForm::Connect() {
    if (!CheckInput()) return;
    ShowStatus(LogonStatus::Connecting);
    status_->repaint();  // painted before the attempt blocks the window
    BusyCursor busy;
    BeforeConnect();
    try {
        ReadOption(Option());
        logon_->LogonWithOption(sideWord_);
    } catch (const std::exception& error) {
        ShowStatus(LogonStatus::Failed);
        throw Error(error.what() + GetFailureHint());
    }
    ShowConnectState();
    // A single logon window closes only once the connection is actually up.
    if (mode_ == TFormUseMode::fumSingleLogon && GetConnection().Connected()) window()->close();
}

bool TDBLogonForm::TestConnect() {
    if (!CheckInput()) return false;
    ReadOption(Option());
    try {
        // The busy cursor lives inside the try, so it is restored before the error box appears.
        BusyCursor busy;
        logon_->ConnectToServer();
    } catch (const Error& error) {
        services_->ShowError("Error", error.what());
        return false;
    }
    return true;
}

void TDBLogonForm::Help() {
    OpenHelp(*services_, LogonHelpPath(ProgramFolder(), LogonHelpTopic(GetConnection().ProviderName())));
}

bool TDBLogonForm::Refuse(const std::string& message, QWidget& box) {
    services_->ShowMessage(message);
    box.setFocus();
    return false;
}

bool TDBLogonForm::HasRecentEntries() const { return recent_ && recent_->count() > 0; }

void TDBLogonForm::LoadRecentDatabases() {
    if (!recent_) {
        recent_ = Required<QComboBox>("cbbRecentDatabases");
        connect(recent_, &QComboBox::currentIndexChanged, this, Guarded([this](int index) { LoadEntry(index); }));
    }
    const std::vector<std::string> names = Option().GetEntryNames();
    // Blocks the box's signals so that clearing, filling and selecting do not each call LoadEntry;
    // the one explicit LoadEntry below loads the chosen entry.
    const QSignalBlocker quiet(recent_);
    recent_->clear();
    for (const std::string& name : names) recent_->addItem(Q(name));
    if (names.empty()) return;
    const int last = recent_->findText(Q(Option().GetLastEntry(sideWord_)), Qt::MatchExactly);
    // For example, entries "a" and "b" with last entry "b" select index 1, and a last entry not in
    // the list selects index 0.
    recent_->setCurrentIndex(last >= 0 ? last : 0);
    LoadEntry(recent_->currentIndex());
}

void TDBLogonForm::LoadEntry(int index) {
    // A cleared box reports index -1, which is ignored.
    if (index < 0) return;
    Option().LoadFromRegistry(S(recent_->itemText(index)));
    ShowOption(Option());
}

}  // namespace tabvane
