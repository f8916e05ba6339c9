#pragma once

#include <optional>
#include <string>

class QComboBox;
class QFormLayout;
class QLayout;
class QLineEdit;
class QWidget;

// The controls both logon pages build alike, each with its object name.
namespace tabvane {

// "cbbRecentDatabases": a drop-down list.
QComboBox* NewRecentDatabasesBox(QWidget& page);
// A whole-number box for a port (0 to 65535; may be empty).
QLineEdit* NewPortBox(QWidget& page, const char* objectName);
// "edtPassword": characters shown as "*".
QLineEdit* NewPasswordBox(QWidget& page);
// The row of the status label "lblConnect" and the buttons "btnConnect"
// and "btnHelp".
QLayout* NewConnectRow(QWidget& page);
// A form layout with the pages' spacing.
QFormLayout* NewPageForm();

// The box's number as decimal text; "0" when it holds none.
std::string PortText(const QLineEdit& box);
// The text as the box's number; fallback when it is not a whole number
// (empty box without one).
void ShowPort(QLineEdit& box, const std::string& text, std::optional<int> fallback);

}  // namespace tabvane
