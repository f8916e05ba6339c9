/*
 * Builds and runs the wizard's dialog window. A fixed-width list of numbered steps sits on the
 * left and a stack of pages on the right. ShowPage brings one page to the front, makes its step
 * bold and sets the window title. Closing goes through reject: MayClose can veto it, and then
 * CloseRequested, if set, or Finish runs. Each time done() is called, the window's geometry is
 * saved to the registry, and the constructor restores it.
 */
#include "ui/wizard/WizardHost.h"

#include "platform/RegistryStore.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/wizard/WizardNames.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

namespace tabvane {
namespace {

const char kWindowKey[] = "Software\\Orvindel\\Tabvane\\Wizard";
// Used both as the list's fixed width and to size each step item.
constexpr int kStepListWidth = 170;

}  // namespace

TWizardHost::TWizardHost(QWidget* parent) : QDialog(parent) {
    setObjectName(wizard_names::kConvertWizardWindow);
    setSizeGripEnabled(true);
    steps_ = new QListWidget(this);
    steps_->setObjectName(wizard_names::kLstSteps);
    steps_->setFixedWidth(kStepListWidth);
    // The list only shows the steps; ShowPage marks the current step with a bold font, not with a
    // selection.
    steps_->setSelectionMode(QAbstractItemView::NoSelection);
    steps_->setFocusPolicy(Qt::NoFocus);
    steps_->setSpacing(4);
    QPalette side = steps_->palette();
    // The list's background takes the AlternateBase colour, so the side panel stands out from the
    // pages.
    side.setColor(QPalette::Base, side.color(QPalette::AlternateBase));
    steps_->setPalette(side);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(wizard_names::kStkPages);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(steps_);
    layout->addWidget(pages_, 1);
    // This default size is kept only when RestoreGeometry finds no saved geometry it can restore.
    resize(940, 640);
    RestoreGeometry();
}

TWizardHost::~TWizardHost() = default;

void TWizardHost::SetSteps(const std::vector<Step>& steps) {
    stepList_ = steps;
    steps_->clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Items are numbered from 1, with the comment on an indented second line, for example "1.
        // caption\n    comment".
        auto* item = new QListWidgetItem(Q(std::to_string(i + 1) + ". " + steps[i].first + "\n    " + steps[i].second),
                                         steps_);
        item->setFlags(Qt::ItemIsEnabled);
        // Room for both lines of the step in bold (the current one).
        QFont bold = steps_->font();
        bold.setBold(true);
        // With a bold line spacing of 17, each item is 44 pixels high and 158 pixels wide.
        item->setSizeHint(QSize(kStepListWidth - 12, 2 * QFontMetrics(bold).lineSpacing() + 10));
    }
}

void TWizardHost::AddPage(QWidget& page) { pages_->addWidget(&page); }

void TWizardHost::RemovePage(QWidget& page) {
    pages_->removeWidget(&page);
    // Clearing the parent stops the dialog from deleting the page when the dialog is destroyed;
    // the caller keeps ownership.
    page.setParent(nullptr);
}

void TWizardHost::ShowPage(QWidget& page, int step, QPushButton* defaultButton) {
    pages_->setCurrentWidget(&page);
    currentStep_ = step;
    for (int i = 0; i < steps_->count(); ++i) {
        QListWidgetItem* item = steps_->item(i);
        QFont font = item->font();
        font.setBold(i == step);
        item->setFont(font);
        // Only the item at step is bold and drawn in the text colour; the others use the
        // placeholder colour. A step of -1 leaves every item plain.
        item->setForeground(i == step ? palette().color(QPalette::Text) : palette().color(QPalette::PlaceholderText));
    }
    // A step outside the list leaves the window title as it was.
    if (step >= 0 && step < static_cast<int>(stepList_.size())) setWindowTitle(Q(stepList_[step].first));
    // Clears the default flag on every button of the page, so only defaultButton, if given,
    // answers Enter.
    for (QPushButton* button : page.findChildren<QPushButton*>()) button->setDefault(false);
    if (defaultButton) defaultButton->setDefault(true);
}

QWidget* TWizardHost::CurrentPage() const { return pages_->currentWidget(); }

void TWizardHost::reject() {
    RunGuarded([this] {
        // If MayClose returns false, the window stays open. If CloseRequested is set, it is called
        // and Finish is left to it.
        if (MayClose && !MayClose()) return;
        if (CloseRequested) {
            CloseRequested();
        } else {
            Finish();
        }
    });
}

// Calls done() directly, so MayClose is not asked again.
void TWizardHost::Finish() { done(QDialog::Rejected); }

void TWizardHost::done(int result) {
    // Saves the geometry for every result, before the dialog closes.
    RunGuarded([this] { SaveGeometry(); });
    QDialog::done(result);
}

void TWizardHost::RestoreGeometry() {
    const auto geometry = RegistryStore().ReadString(kWindowKey, "Geometry");
    // A missing value, or one that restoreGeometry rejects, falls through to centring the window
    // on the primary screen.
    if (geometry && restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry)))) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Moves the window so its centre is at the centre of the screen's free area.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TWizardHost::SaveGeometry() {
    RegistryStore().WriteString(kWindowKey, "Geometry", saveGeometry().toBase64().toStdString());
}

}  // namespace tabvane
