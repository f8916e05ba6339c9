/*
 * Builds the world of a window test and tears it down again. The emulators get fixed source and
 * target tables, the global settings and error presenter are set, the application singleton is
 * reached, and the session manager is wired to the recording save UI and batch files. The
 * destructor undoes these globals after destroying the application. Tests log both sides on either
 * directly, through ConnectBothSides, or by answering the logon dialog as a user would. The values
 * typed into the pages are the ones ConnectBothSides sets, so both paths reach the same
 * connections.
 */
#include "ui/support/WindowTestBed.h"

#include "app/DBConvertApp.h"
#include "db/DBObjectFactory.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "factory/AppSettings.h"
#include "log/ErrorWindow.h"
#include "app/Tabvane.h"
#include "ui/WindowThread.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/Widgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace tabvane::test {
namespace {

// Orders holds three rows with Amounts 12.50, 7.25 and 100.00, so the BigOrders filter Amount > 10
// matches IDs 1 and 3; sales is a second schema with a table of its own.
Fixture SourceFixture() {
    Fixture fixture;
    fixture.AddTable("dbo", "Orders")
        .Columns("ID int not null, Customer nvarchar(40), Amount decimal(10,2)")
        .PrimaryKey("ID")
        .Row({1, "Alice", "12.50"})
        .Row({2, "Bob", "7.25"})
        .Row({3, "Carol", "100.00"});
    fixture.AddTable("dbo", "Customers").Columns("ID int not null, Name nvarchar(40)").Row({1, "Alice"});
    fixture.View("dbo", "BigOrders", "select ID, Amount from Orders where Amount > 10");
    fixture.Schema("sales");
    fixture.AddTable("sales", "Regions").Columns("Code char(2), Name nvarchar(30)").Row({"EU", "Europe"});
    return fixture;
}

// The target starts with an empty ORDERS shaped like the source's Orders, plus an unrelated table
// holding one row and a view.
Fixture TargetFixture() {
    Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID INTEGER NOT NULL, CUSTOMER VARCHAR(40), AMOUNT DECIMAL(10,2)")
        .PrimaryKey("ID");
    fixture.AddTable("DB2INST1", "OLD_ORDERS").Columns("ID INTEGER, NOTE VARCHAR(20)").Row({1, "old"});
    fixture.View("DB2INST1", "ORDER_IDS", "select ID from ORDERS");
    return fixture;
}

}  // namespace

WindowTestBed::WindowTestBed() {
    source.Register();
    target.Register();
    source.Load(SourceFixture());
    target.Load(TargetFixture());
    AppSettings settings;
    settings.notShowLaunch = true;
    SetAppSettings(settings);
    // The error window shows in the services, as in window mode (on the
    // window thread, also when a conversion's thread reports).
    SetErrorPresenter(
        OnWindowThread(windowThread_, [this](const std::string& text) { services.ShowError("Tabvane", text); }));
    // Comes after the emulators, settings and error presenter are in place, and before App() is
    // first used here.
    TTabvane::Instance();
    // saveUI_ is built from services, which is declared earlier in the class, so it is ready when
    // it is handed over here.
    App().SessionManager().SetUI(&saveUI_);
    App().SessionManager().SetBatchFileMaker(&batchFiles);
}

// The application goes first. The presenter, whose lambda captures this, is cleared next, and the
// settings return to their defaults for the next test bed.
WindowTestBed::~WindowTestBed() {
    TApp::DestroyInstance();
    SetErrorPresenter(nullptr);
    SetAppSettings(AppSettings{});
}

TDBConvertApp& WindowTestBed::App() const { return TDBConvertApp::Instance(); }

TDBObjectFactory& WindowTestBed::Source() const { return *App().SourceDBObjectFactory(); }

TDBObjectFactory& WindowTestBed::Dest() const { return *App().DestDBObjectFactory(); }

std::unique_ptr<TMainForm> WindowTestBed::NewMainForm(std::unique_ptr<TDBFacade> sourceFacade,
                                                      std::unique_ptr<TDBFacade> destFacade) {
    return std::make_unique<TMainForm>(
        TMainFormSetup{App(), services, launcher, scheduler, std::move(sourceFacade), std::move(destFacade)});
}

// A dynamic_cast to a reference throws std::bad_cast when a side's logon option is not of the
// expected dialect.
void WindowTestBed::ConnectBothSides() {
    auto& source = dynamic_cast<TMsSqlDBLogonOption&>(Source().GetLogon().GetLogonOption());
    source.Server = "sqlhost";
    source.Port = "1433";
    source.Database = "SourceDb";
    source.Authentication = "Windows Authentication";
    Source().GetLogon().LogonWithOption("Source");
    auto& target = dynamic_cast<TDB2DBLogonOption&>(Dest().GetLogon().GetLogonOption());
    target.Server = "TARGETDB";
    target.Protocol = "TCPIP";
    target.Hostname = "db2host";
    target.Port = "50000";
    target.Username = "db2inst1";
    target.Password = "an0ther";
    target.UseUnicode = "True";
    Dest().GetLogon().LogonWithOption("Dest");
}

void WindowTestBed::FillSqlServerPage(QWidget& page) {
    Type(Child<QLineEdit>(page, "edtServer"), "sqlhost");
    Choose(Child<QComboBox>(page, "cbbAuthentication"), "Windows Authentication");
    Type(*Child<QComboBox>(page, "cbbDatabase").lineEdit(), "SourceDb");
}

void WindowTestBed::FillDb2Page(QWidget& page) {
    Type(Child<QLineEdit>(page, "edtDatabase"), "TARGETDB");
    Click(Child<QRadioButton>(page, "rbTCPIP"));
    Type(Child<QLineEdit>(page, "edtHostname"), "db2host");
    Type(Child<QLineEdit>(page, "edtPort"), "50000");
    Type(Child<QLineEdit>(page, "edtUsername"), "db2inst1");
    Type(Child<QLineEdit>(page, "edtPassword"), "an0ther");
}

// Side 0 is the SQL Server page and side 1 the DB2 page. Each tab is made current before it is
// filled, and each side connects before the next one; then Ok closes the dialog.
void WindowTestBed::AnswerLogonWithBothSides() {
    services.OnModal("TZIVeDILogonForm", [](QDialog& dialog) {
        auto& logon = static_cast<TZIVeDILogonForm&>(dialog);
        for (int side = 0; side < 2; ++side) {
            logon.Tabs().setCurrentIndex(side);
            QWidget& page = *logon.Tabs().widget(side);
            if (side == 0) {
                FillSqlServerPage(page);
            } else {
                FillDb2Page(page);
            }
            Click(Child<QPushButton>(page, "btnConnect"));
        }
        Click(Child<QPushButton>(dialog, "btnOk"));
    });
}

// The handler must be registered before Logon shows the dialog, or ShowModal fails the test and
// cancels the dialog.
void WindowTestBed::LogOn(TMainForm& form) {
    AnswerLogonWithBothSides();
    form.Logon();
}

}  // namespace tabvane::test
