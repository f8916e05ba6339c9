/*
 * Builds the SQL Server logon page and moves its fields to and from a TMsSqlDBLogonOption.
 * ShowOption fills the boxes from an option and ReadOption writes them back; both cast the option
 * to the SQL Server kind, and a reference dynamic_cast throws std::bad_cast for any other kind.
 * The authentication box controls which credential boxes are usable through
 * ApplyAuthenticationRule, which runs at construction, on each change and after ShowOption. The
 * Database list is filled on demand: DropDownDatabases runs just before the popup opens, and
 * FillDatabaseList opens a connection of its own, asks the server's dictionary for the names and
 * logs off again.
 */
#include "ui/MsSqlLogonForm.h"

#include "access/Connection.h"
#include "db/DBLogon.h"
#include "dialects/mssql/MsSqlDBDictionary.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "ui/BusyCursor.h"
#include "ui/DropDownComboBox.h"
#include "ui/LogonPageControls.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// Shown when a page is built, and used by ShowPort whenever the option's port cannot be shown as a
// number.
constexpr int kDefaultPort = 1433;
const char kWindowsAuthentication[] = "Windows Authentication";
const char kServerAuthentication[] = "SQL Server Authentication";

// Each box gets an object name so it can be found by name, for example with findChild.
QLineEdit* NewTextBox(QWidget& page, const char* objectName, const char* text = "") {
    auto* box = new QLineEdit(text, &page);
    box->setObjectName(objectName);
    return box;
}

}  // namespace

TMsSqlLogonForm::TMsSqlLogonForm(QWidget* parent) : TDBLogonForm(parent) {
    setObjectName("TMsSqlLogonForm");
    QComboBox* recent = NewRecentDatabasesBox(*this);
    server_ = NewTextBox(*this, "edtServer", "127.0.0.1");
    port_ = NewPortBox(*this, "edtPort");
    port_->setText(QString::number(kDefaultPort));
    authentication_ = new QComboBox(this);
    authentication_->setObjectName("cbbAuthentication");
    // The order matters: ApplyAuthenticationRule treats index 0 as Windows Authentication and any
    // other index as SQL Server Authentication.
    authentication_->addItems({kWindowsAuthentication, kServerAuthentication});
    username_ = NewTextBox(*this, "edtUsername");
    password_ = NewPasswordBox(*this);
    savePassword_ = new QCheckBox("Save Password", this);
    savePassword_->setObjectName("chkSavePassword");
    database_ = new DropDownComboBox(this);
    database_->setObjectName("cbbDatabase");
    // "master" is both the only list entry and the current text until the server's list is
    // fetched.
    database_->addItem("master");
    database_->setCurrentText("master");

    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(server_, 1);
    serverRow->addWidget(new QLabel("Port", this));
    serverRow->addWidget(port_);
    QFormLayout* form = NewPageForm();
    form->addRow("Recent Databases", recent);
    form->addRow("Server", serverRow);
    form->addRow("Authentication", authentication_);
    form->addRow("Username", username_);
    form->addRow("Password", password_);
    form->addRow("", savePassword_);
    form->addRow("Database", database_);
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addStretch(1);
    page->addLayout(NewConnectRow(*this));

    connect(authentication_, &QComboBox::currentIndexChanged, this, Guarded([this](int) { ApplyAuthenticationRule(); }));
    database_->SetBeforePopup([this] { DropDownDatabases(); });
    // Run once by hand, since the default index 0 sets no change signal going and the boxes would
    // otherwise start enabled.
    ApplyAuthenticationRule();
}

void TMsSqlLogonForm::InitPage() {
    LoadRecentDatabases();
    if (!HasRecentEntries()) server_->setText("localhost");
}

bool TMsSqlLogonForm::CheckInput() {
    if (server_->text().isEmpty()) return Refuse("Please input Server.", *server_);
    return true;
}

void TMsSqlLogonForm::ShowOption(TDBLogonOption& option) {
    auto& mssql = dynamic_cast<TMsSqlDBLogonOption&>(option);
    username_->setText(Q(mssql.Username));
    password_->setText(Q(mssql.Password));
    savePassword_->setChecked(mssql.SavePassword);
    server_->setText(Q(mssql.Server));
    ShowPort(*port_, mssql.Port, kDefaultPort);
    database_->setCurrentText(Q(mssql.Database));
    // Blocked so that setting the index does not also run the rule through the signal; the rule
    // then runs once, explicitly, below.
    const QSignalBlocker quiet(authentication_);
    // findText gives -1 for a name that is not in the box, and index -1 clears the choice; because
    // -1 is not 0, the rule then enables the credential boxes.
    authentication_->setCurrentIndex(authentication_->findText(Q(mssql.Authentication), Qt::MatchExactly));
    ApplyAuthenticationRule();
}

void TMsSqlLogonForm::ReadOption(TDBLogonOption& option) {
    auto& mssql = dynamic_cast<TMsSqlDBLogonOption&>(option);
    mssql.Username = S(username_->text());
    mssql.Password = S(password_->text());
    mssql.SavePassword = savePassword_->isChecked();
    mssql.Server = S(server_->text());
    // PortText reads the box as the option's port; the box's own rules come from NewPortBox.
    mssql.Port = PortText(*port_);
    mssql.Database = S(database_->currentText());
    mssql.Authentication = S(authentication_->currentText());
}

void TMsSqlLogonForm::ApplyAuthenticationRule() {
    // Goes by position only, so both the first entry and an unselected box are decided by the
    // index, not by the entry's text.
    const bool windows = authentication_->currentIndex() == 0;
    for (QLineEdit* box : {username_, password_}) {
        box->setEnabled(!windows);
        QPalette palette = box->palette();
        // A disabled box gets the page's Button colour as its background so it looks greyed; an
        // enabled one gets the page's normal Base colour back.
        palette.setColor(QPalette::Base, this->palette().color(windows ? QPalette::Button : QPalette::Base));
        box->setPalette(palette);
    }
    savePassword_->setEnabled(!windows);
}

void TMsSqlLogonForm::DropDownDatabases() {
    const std::string text = S(database_->currentText());
    // The text acts as a cache key. With "master" filled once, dropping down again with "master"
    // does nothing, while typing "sales" starts a new fetch.
    if (databasesFilled_ && text == databasesFilledFor_) return;
    FillDatabaseList();
    // The key is read after the fill, because the fill can replace the current text with the first
    // listed name.
    databasesFilledFor_ = S(database_->currentText());
    // Also set when TestConnect fails, so the same text does not try the server again until it is
    // changed.
    databasesFilled_ = true;
}

void TMsSqlLogonForm::FillDatabaseList() {
    // Returns without touching the list when the test connection fails; TestConnect itself decides
    // what the user is told.
    if (!TestConnect()) return;
    std::vector<std::string> databases;
    {
        BusyCursor busy;
        // The list is read on a connection of its own making, which is
        // closed again whatever happens.
        struct CloseAfterwards {
            // Logon() opens the connection this struct holds; its destructor logs off even when
            // GetDatabases throws, so the connection is not left open.
            TDBLogon& logon;
            ~CloseAfterwards() { logon.Logoff(); }
        } closeAfterwards{Logon()};
        TMsSqlDBDictionary dictionary;
        dictionary.SetConnection(&GetConnection());
        databases = dictionary.GetDatabases();
    }
    // Runs after the block, so the connect state shown is the one after the log-off.
    ShowConnectState();
    const QString text = database_->currentText();
    // clear() also empties the edit text, which is why the text was saved just above.
    database_->clear();
    for (const std::string& name : databases) database_->addItem(Q(name));
    const int same = database_->findText(text, Qt::MatchExactly);
    // An empty list keeps what the user typed. Otherwise the same name is kept if the server lists
    // it: "sales" among master, sales and tempdb stays "sales", while "foo" falls back to index 0,
    // "master".
    if (databases.empty()) {
        database_->setEditText(text);
    } else {
        database_->setCurrentIndex(same >= 0 ? same : 0);
    }
}

}  // namespace tabvane
