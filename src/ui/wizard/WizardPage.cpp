/*
 * Provides the base wizard page: a content area above a separator line and a right-aligned row of
 * buttons. Derived pages fill Content() and then call AddBackNextCancel. The buttons run the
 * OnBack and OnNext callbacks with the busy cursor. Cancel closes the page, and closing emits
 * closed() and then runs OnClose.
 */
#include "ui/wizard/WizardPage.h"

#include "ui/BusyCursor.h"
#include "ui/SlotGuard.h"
#include "uilogic/wizard/WizardNames.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// Runs the handler when one is set, with the busy cursor (a page's next
// step may read from the databases).
void Run(const std::function<void()>& handler) {
    // A callback that was never set does nothing, so a page without it ignores the click.
    if (!handler) return;
    // The busy cursor stays until the handler returns.
    const BusyCursor busy;
    handler();
}

}  // namespace

TWizardPage::TWizardPage(const char* objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle("Wizard Dlg");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    content_ = new QVBoxLayout;
    content_->setSpacing(8);
    // The content takes all the spare height, which keeps the separator and the buttons at the
    // bottom.
    layout->addLayout(content_, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addSpacing(6);
    layout->addWidget(line);
    buttons_ = new QHBoxLayout;
    // Buttons are added after this stretch, so they sit at the right.
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
}

QPushButton* TWizardPage::AddButton(const char* name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Keeps Enter for the button the wizard window marks as default.
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    return button;
}

void TWizardPage::AddBackNextCancel() {
    connect(AddButton(wizard_names::kBtnBack, "Back"), &QPushButton::clicked, this, Guarded([this] { Run(OnBack); }));
    connect(AddButton(wizard_names::kBtnNext, "Next"), &QPushButton::clicked, this, Guarded([this] { Run(OnNext); }));
    buttons_->addSpacing(12);
    // close() leads to closeEvent, so Cancel and the window's close both reach closed() and
    // OnClose.
    connect(AddButton(wizard_names::kBtnCancel, "Cancel"), &QPushButton::clicked, this, Guarded([this] { close(); }));
}

// Searches all descendants by object name and returns null when there is no match.
QPushButton* TWizardPage::Button(const char* name) const { return findChild<QPushButton*>(name); }

// Next is the default button unless a derived page overrides this.
QPushButton* TWizardPage::DefaultButton() const { return Button(wizard_names::kBtnNext); }

void TWizardPage::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // closed() is emitted before OnClose runs.
    emit closed();
    RunGuarded([this] { Run(OnClose); });
}

}  // namespace tabvane
