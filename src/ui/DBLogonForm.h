#pragma once

#include "factory/TypeRegistry.h"
#include "uilogic/LogonStatus.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace tabvane {

class Connection;
class TDBLogon;
class TDBLogonOption;
class WindowServices;

// A logon page: the values of one side's logon option in controls, the
// databases the user connected to before ("Recent Databases"), and the
// connect button that opens the side's connection through its logon
// (TDBLogon::LogonWithOption). Each database type has its page, created by
// name through the type registry (role "LogonForm", LogonForms.h); the
// window layer owns it.
//
// Every page holds four controls found by object name: the status label
// "lblConnect", the connect button "btnConnect", the help button "btnHelp"
// and the recent-databases box "cbbRecentDatabases".
//
// A failed connect shows "Cannot Connect." and raises Error with the
// failure's message followed by GetFailureHint; the slot guard hands it to
// the application's handler, which logs and shows it.
class TDBLogonForm : public QWidget, public TObject {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "TDBLogonForm";

    explicit TDBLogonForm(QWidget* parent = nullptr);

    // Binds the page to its side's logon (borrowed: the connection, the SSH
    // tunnel and the logon option) and the side word of its recent-list
    // entry ("Source", "Dest" or empty), then runs InitPage. An unknown SSH
    // host key is asked through the services (OK/Cancel).
    void SetLogon(TDBLogon& logon, const std::string& sideWord, WindowServices& services);
    // Binds the status label and the two buttons, stores the mode, lays the
    // page out for it, shows the not-connected status and names the connect
    // button ("Test Connection" in fumConfig, "Connect" otherwise).
    void SetFormUseMode(TFormUseMode mode);
    TFormUseMode FormUseMode() const { return mode_; }
    // The status of the connection's state: connected or not connected.
    void ShowConnectState();

    // The connect button: checks the input, shows "Connecting ..." at once
    // and a busy cursor, copies the controls into the option and logs on.
    void Connect();
    // The help button: the page's help topic opened with the desktop.
    void Help();
    // Opens the connection on the server without a database, to list the
    // server's databases. False when the input is incomplete or the
    // connection fails (its message is shown in an error box).
    bool TestConnect();

    Connection& GetConnection() const;
    TDBLogon& Logon() const { return *logon_; }

    // Checks the controls; tells the user what is missing (Refuse).
    virtual bool CheckInput() = 0;
    // Option values into the controls / control values into the option.
    virtual void ShowOption(TDBLogonOption& option) = 0;
    virtual void ReadOption(TDBLogonOption& option) = 0;

protected:
    // Runs whenever the page is bound to a logon.
    virtual void InitPage() = 0;
    // Runs just before a connect attempt.
    virtual void BeforeConnect() {}
    // Appended to the message of a failed connect.
    virtual std::string GetFailureHint() const { return {}; }

    // The first steps of InitPage: the recent-list entries into
    // "cbbRecentDatabases"; when there are any, the side's last entry (or
    // the first) is selected, loaded into the option and shown.
    // Choosing another entry loads and shows that one.
    void LoadRecentDatabases();
    // Shows the message, focuses the box and returns false.
    bool Refuse(const std::string& message, QWidget& box);
    void ShowStatus(LogonStatus status);
    WindowServices& Services() const { return *services_; }
    TDBLogonOption& Option() const;
    bool HasRecentEntries() const;

private:
    void LoadEntry(int index);
    // A control the page must hold; Error naming it when it does not.
    template <typename Control>
    Control* Required(const char* name) const;

    TDBLogon* logon_ = nullptr;
    WindowServices* services_ = nullptr;
    std::string sideWord_;
    TFormUseMode mode_ = TFormUseMode::fumConfig;
    QLabel* status_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* help_ = nullptr;
    QComboBox* recent_ = nullptr;
};

}  // namespace tabvane
