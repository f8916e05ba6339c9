/*
 * Logon dialog with one logon page per side, each made by database type through NewLogonForm. The
 * pages keep their own connections, and the dialog only reads their state. It reads that state in
 * Ok, to block closing until both sides are connected; in Execute, to report the result; and in
 * keyPressEvent, to turn Enter into a connect. Index 0 of pages_ and providers_ is the source and
 * index 1 is the target.
 */
#include "ui/ZIVeDILogonForm.h"

#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "platform/Text.h"
#include "ui/DBLogonForm.h"
#include "ui/LogonForms.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/WindowServices.h"
#include "uilogic/HelpFiles.h"
#include "uilogic/WindowTexts.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tabvane {

TZIVeDILogonForm::TZIVeDILogonForm(TDBObjectFactory& source, TDBObjectFactory& dest, WindowServices& services,
                                   QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName("TZIVeDILogonForm");
    setWindowTitle("Tabvane Logon");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("pcLogon");
    // Passing the same factory for both sides makes sidesDiffer false, which changes the side word
    // given to each page.
    const bool sidesDiffer = &source != &dest;
    const std::array<TDBObjectFactory*, 2> factories = {&source, &dest};
    for (int side = 0; side < 2; ++side) {
        TDBObjectFactory& factory = *factories[side];
        std::unique_ptr<TDBLogonForm> page = NewLogonForm(factory.GetDBType());
        page->SetLogon(factory.GetLogon(), LogonSideWord(side == 0, sidesDiffer), services);
        page->SetFormUseMode(TFormUseMode::fumMultiLogon);
        providers_[side] = factory.GetDictionary().GetProviderName();
        pages_[side] = page.get();
        // The tab widget takes ownership on release(); pages_ keeps a pointer that does not own
        // the page.
        tabs_->addTab(page.release(), Q(SideTabCaption(providers_[side], side == 0)));
    }

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_->setText("Ok");
    ok_->setObjectName("btnOk");
    ok_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("btnCancel");
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName("btnHelpLogon");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, Guarded([this] { Ok(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, Guarded([this] { Help(); }));
}

bool TZIVeDILogonForm::BothConnected() const {
    return pages_[0]->GetConnection().Connected() && pages_[1]->GetConnection().Connected();
}

bool TZIVeDILogonForm::Execute() {
    services_.ShowModal(*this);
    // The modal result code is ignored; success means both sides are connected.
    return BothConnected();
}

void TZIVeDILogonForm::showEvent(QShowEvent* event) {
    for (TDBLogonForm* page : pages_) page->ShowConnectState();
    QDialog::showEvent(event);
}

void TZIVeDILogonForm::Ok() {
    for (int side = 0; side < 2; ++side) {
        // Sides are checked in order, so a source that is not connected is reported before the
        // target.
        if (!pages_[side]->GetConnection().Connected()) {
            tabs_->setCurrentIndex(side);
            services_.ShowMessage(LogOnFirstMessage(side == 0, providers_[side]));
            return;
        }
    }
    accept();
}

void TZIVeDILogonForm::Help() {
    // The help topic comes from the lower-cased caption of the current tab.
    OpenHelp(services_, LogonHelpPath(ProgramFolder(), LowerCase(S(tabs_->tabText(tabs_->currentIndex())))));
}

void TZIVeDILogonForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool onButton = qobject_cast<QPushButton*>(focusWidget()) != nullptr;
    // Every tab holds a TDBLogonForm, which is why the static cast holds.
    auto* page = static_cast<TDBLogonForm*>(tabs_->currentWidget());
    // The keypad modifier is masked out so that keypad Enter counts. Any other modifier, a focused
    // button, or a connected page passes the key on to QDialog.
    if (enter && !onButton && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !page->GetConnection().Connected()) {
        // Guarded so that a failed connect does not escape the event handler.
        RunGuarded([page] { page->Connect(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tabvane
