/*
 * Connects one side's database connection, directly or through an SSH tunnel, from a session-file
 * section, command-line parameters, a model logon or the values already in the logon option. Each
 * path first calls Logoff. It then moves the option's values into the connection and the tunnel
 * with ApplyTo, starts the tunnel when asked and opens the connection. On failure it closes both
 * again before raising. ConnectTunnel must run after ApplyTo, because it reads the database port
 * from the connection and then replaces the connection's server and port with the tunnel's local
 * end.
 */
#include "db/DBLogon.h"

#include "access/Query.h"
#include "db/DBHelper.h"
#include "db/DBObjectFactory.h"
#include "log/ErrorWindow.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"

#include <cstdlib>

namespace tabvane {

TDBLogon::TDBLogon(const std::string& dbType)
    : dbType_(dbType),
      connection_(TDBObjectFactory::NewConnection(dbType)),
      tunnel_(std::make_unique<TSSHConnection>()),
      logonOption_(TDBObjectFactory::NewDBLogonOption(dbType)) {
    logonOption_->SetConnection(*connection_);
}

TDBLogon::~TDBLogon() {
    // The database is told goodbye while the tunnel still carries it.
    connection_->Close();
    tunnel_->Disconnect();
}

void TDBLogon::Logoff() {
    connection_->Close();
    tunnel_->Disconnect();
}

void TDBLogon::ConnectTunnel() {
    tunnel_->DestPort = connection_->Port();
    tunnel_->Connect();
    connection_->SetServer("127.0.0.1");
    connection_->SetPort(tunnel_->LocalPort);
}

void TDBLogon::OpenConnection() {
    try {
        connection_->Open();
    } catch (const Error& error) {
        const std::string tunnelError = tunnel_->LastTrafficError();
        // When the tunnel reports nothing, the original Error is rethrown unchanged; exception
        // types other than Error are not caught here at all.
        if (tunnelError.empty()) throw;
        throw Error(ContextMessage(error.what(), "SSH tunnel: " + tunnelError));
    }
}

void TDBLogon::TakePasswordFromEnvironment() {
    if (!logonOption_->Password.empty()) return;
    // Arguments are visible to every user of the machine (ps); the
    // environment of a process only to its owner.
    if (const char* password = std::getenv(logonOption_->PasswordVariable().c_str())) {
        logonOption_->Password = password;
    }
}

bool TDBLogon::LogonViaIni(const std::string& sessionFile, const std::string& section) {
    Logoff();
    std::string step;
    try {
        IniDocument document(sessionFile);
        logonOption_->LoadFromIni(document.Section(section));
        TakePasswordFromEnvironment();
        logonOption_->ApplyTo(*connection_, *tunnel_);
        if (logonOption_->UseSSH) {
            // step holds its prefix only while the tunnel starts, so a later failure in
            // OpenConnection carries no "At SSH connect" text; OpenConnection adds the tunnel's
            // own error instead.
            step = "At SSH connect: ";
            ConnectTunnel();
            step.clear();
        }
        OpenConnection();
    } catch (const std::exception& error) {
        // The text is built before Logoff, and every exception type is replaced by an Error with
        // this message, so callers catch a single type.
        const std::string message =
            "Can not via ini login database " + connection_->Database() + ". " + step + error.what();
        Logoff();
        throw Error(message);
    }
    logonOption_->AfterConnect(*connection_);
    return IsConnected();
}

bool TDBLogon::LogonViaCmd(const std::vector<std::string>& params) {
    Logoff();
    try {
        logonOption_->LoadFromParams(params);
        TakePasswordFromEnvironment();
        logonOption_->ApplyTo(*connection_, *tunnel_);
        connection_->Open();
    } catch (const std::exception& error) {
        const std::string message =
            "Can not via cmd login database " + connection_->Database() + ". " + error.what();
        Logoff();
        throw Error(message);
    }
    logonOption_->AfterConnect(*connection_);
    return IsConnected();
}

void TDBLogon::ConnectLike(const TDBLogon& model) {
    Logoff();
    try {
        connection_->SetSettings(model.GetConnection().Settings());
        connection_->Open();
    } catch (const std::exception& error) {
        const std::string message = "Can not open another connection to " + connection_->Database() + ". " + error.what();
        Logoff();
        throw Error(message);
    }
}

void TDBLogon::ConnectWithOption(bool withDatabase) {
    Logoff();
    try {
        logonOption_->ApplyTo(*connection_, *tunnel_);
        // Cleared after ApplyTo, so the database named in the option never reaches the connection.
        if (!withDatabase) connection_->SetDatabase("");
        if (logonOption_->UseSSH) ConnectTunnel();
        OpenConnection();
    } catch (...) {
        Logoff();
        throw;
    }
}

void TDBLogon::ConnectToServer() { ConnectWithOption(false); }

bool TDBLogon::LogonWithOption(const std::string& sideWord) {
    ConnectWithOption(true);
    if (!IsConnected()) return false;
    const std::string entry = GetEntryName();
    logonOption_->SaveToRegistry(entry);
    logonOption_->SetLastEntry(entry, sideWord);
    GetGlobalLogger().Debug(logonOption_->GetDescription());
    return true;
}

bool TDBLogon::EnsureConnected() {
    const std::string sql = TDBObjectFactory::NewDBHelper(connection_->ProviderName())->GetCurrentTimeSql();
    bool alive = false;
    // A dialect without a current-time query falls back to the connection's own open flag, which
    // does not prove that the server still answers.
    if (sql.empty()) {
        alive = IsConnected();
    } else {
        try {
            Query query(connection_.get());
            query.SetSql(sql);
            query.Open();
            alive = true;
        } catch (const Error&) {
            alive = false;
        }
    }
    if (alive) return true;

    try {
        connection_->Close();
        if (logonOption_->UseSSH && !tunnel_->IsForwarding()) {
            // The tunnel went with the connection: the database port is the
            // one the option names, not the tunnel's local end.
            logonOption_->ApplyTo(*connection_, *tunnel_);
            ConnectTunnel();
        }
        OpenConnection();
    } catch (const std::exception& error) {
        ShowErrorWindow(error.what());
    }
    return IsConnected();
}

}  // namespace tabvane
