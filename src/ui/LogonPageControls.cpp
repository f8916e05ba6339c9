/*
 * Builds the controls shared by logon pages, with the object names TDBLogonForm looks up, and
 * converts port text between boxes and options.
 */
#include "ui/LogonPageControls.h"

#include "platform/Text.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>

namespace tabvane {
namespace {

// Accepts only text that is a whole number after trimming: " 1433 " gives 1433, while "14x", an
// empty string and a value beyond int (from_chars reports out of range) give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

}  // namespace

QComboBox* NewRecentDatabasesBox(QWidget& page) {
    auto* box = new QComboBox(&page);
    box->setObjectName("cbbRecentDatabases");
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(28);
    return box;
}

QLineEdit* NewPortBox(QWidget& page, const char* objectName) {
    auto* box = new QLineEdit(&page);
    box->setObjectName(objectName);
    // The validator limits typing to whole numbers in the port range 0 to 65535.
    box->setValidator(new QIntValidator(0, 65535, box));
    // Wide enough for six digits plus a margin for the frame.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance("000000") + 16);
    return box;
}

QLineEdit* NewPasswordBox(QWidget& page) {
    auto* box = new QLineEdit(&page);
    box->setObjectName("edtPassword");
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("lineedit-password-character: 42;");  // "*"
    return box;
}

// Creates the status label, the connect button and the help button with the names TDBLogonForm's
// Required looks for.
QLayout* NewConnectRow(QWidget& page) {
    auto* row = new QHBoxLayout;
    auto* status = new QLabel(&page);
    status->setObjectName("lblConnect");
    status->setText("Not Connected");
    auto* connectButton = new QPushButton("Connect", &page);
    connectButton->setObjectName("btnConnect");
    auto* help = new QPushButton("Help", &page);
    help->setObjectName("btnHelp");
    row->addWidget(status, 1);
    row->addWidget(connectButton);
    row->addWidget(help);
    return row;
}

QFormLayout* NewPageForm() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

std::string PortText(const QLineEdit& box) {
    // An empty or unreadable box gives "0", never an empty string.
    return std::to_string(WholeNumber(S(box.text())).value_or(0));
}

void ShowPort(QLineEdit& box, const std::string& text, std::optional<int> fallback) {
    // Text that is not a number falls back: "" with fallback 50000 shows "50000"; with no fallback
    // the box is emptied.
    const std::optional<int> number = WholeNumber(text) ? WholeNumber(text) : fallback;
    box.setText(number ? QString::number(*number) : QString());
}

}  // namespace tabvane
