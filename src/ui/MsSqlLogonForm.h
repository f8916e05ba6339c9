#pragma once

#include "ui/DBLogonForm.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tabvane {

class DropDownComboBox;

// The SQL Server logon page: server and port, the authentication
// ("Windows Authentication" disables user and password), and the database,
// whose list is filled from the server when it is dropped down.
//
// The database list is filled once per text of the Database box: the page
// connects without a database (TestConnect), lists the server's databases
// and closes the connection again, also when it was open before.
class TMsSqlLogonForm : public TDBLogonForm {
    Q_OBJECT
public:
    explicit TMsSqlLogonForm(QWidget* parent = nullptr);

    // The database list, as when the box is dropped down.
    void DropDownDatabases();

    // "Please input Server." for an empty server.
    bool CheckInput() override;
    // Port 1433 when the option's is not a whole number; the
    // authentication rule runs after.
    void ShowOption(TDBLogonOption& option) override;
    void ReadOption(TDBLogonOption& option) override;

protected:
    // The recent databases; with none, the server "localhost".
    void InitPage() override;

private:
    // The first authentication (Windows) disables user, password and
    // "Save Password" and greys the two boxes; any other choice, or none,
    // enables them.
    void ApplyAuthenticationRule();
    void FillDatabaseList();

    QLineEdit* server_;
    QLineEdit* port_;
    QComboBox* authentication_;
    QLineEdit* username_;
    QLineEdit* password_;
    QCheckBox* savePassword_;
    DropDownComboBox* database_;
    bool databasesFilled_ = false;
    std::string databasesFilledFor_;
};

}  // namespace tabvane
