/*
 * Builds the start dialog from the ConvertKinds list. For each kind it makes a wizard link, a
 * session link, and a "..." button whose menu comes from the caller's RecentSessions callback.
 * Every link and menu action goes through Choose, which stores a TStartChoice and accepts the
 * dialog, so the caller reads Choice() after it closes. Close rejects the dialog and leaves the
 * choice empty.
 */
#include "ui/StartTaskDlg.h"

#include "factory/AppSettings.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/ConvertKinds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// The caption is HTML-escaped because the label shows rich text. The href value is never read,
// since every linkActivated slot ignores its argument.
QLabel* NewLink(QWidget& parent, const std::string& caption, const QString& objectName) {
    auto* link = new QLabel("<a href=\"open\">" + Q(caption).toHtmlEscaped() + "</a>", &parent);
    link->setObjectName(objectName);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}

}  // namespace

TStartTaskDlg::TStartTaskDlg(const RecentSessions& recentSessions, QWidget* parent) : QDialog(parent) {
    setObjectName("TStartTaskDlg");
    setWindowTitle("Start a task - Tabvane");
    auto* wizards = new QGroupBox("Wizard", this);
    auto* wizardLayout = new QVBoxLayout(wizards);
    auto* sessions = new QGroupBox("Open Saved Session", this);
    auto* sessionLayout = new QGridLayout(sessions);
    sessionLayout->setColumnStretch(0, 1);
    const std::vector<ConvertKind>& kinds = ConvertKinds();
    // The loop index is both the grid row and the position in all three vectors, so entry i of
    // each vector belongs to kinds[i].
    for (int index = 0; index < static_cast<int>(kinds.size()); ++index) {
        const ConvertKind& kind = kinds[static_cast<std::size_t>(index)];
        const QString suffix = Q(kind.convertType);
        QLabel* wizard = NewLink(*wizards, kind.startLink, "lblWizard" + suffix);
        wizardLayout->addWidget(wizard);
        connect(wizard, &QLabel::linkActivated, this,
                Guarded([this, type = kind.convertType](const QString&) { Choose({type, false, {}}); }));
        wizardLinks_.push_back(wizard);

        QLabel* session = NewLink(*sessions, kind.startLink, "lblSession" + suffix);
        // Same caption as the wizard link, but session is true and the file is empty: the file
        // still has to be chosen.
        connect(session, &QLabel::linkActivated, this,
                Guarded([this, type = kind.convertType](const QString&) { Choose({type, true, {}}); }));
        sessionLinks_.push_back(session);
        auto* recent = new QToolButton(sessions);
        recent->setObjectName("btnRecent" + suffix);
        recent->setText("...");
        recent->setToolTip("Recent sessions");
        recent->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(recent);
        // The callback is called once per kind, and each returned file becomes an action that
        // carries its name into the choice.
        for (const std::string& file : recentSessions(kind.convertType)) {
            menu->addAction(Q(file), this, Guarded([this, type = kind.convertType, file] { Choose({type, true, file}); }));
        }
        recent->setMenu(menu);
        // A kind with no recent sessions gets a disabled button rather than an empty drop-down.
        recent->setEnabled(!menu->isEmpty());
        recentButtons_.push_back(recent);
        sessionLayout->addWidget(session, index, 0);
        sessionLayout->addWidget(recent, index, 1);
    }

    auto* notShow = new QCheckBox("Do not show on start", this);
    notShow->setObjectName("chkNotShowLaunch");
    notShow->setChecked(ReadNotShowLaunch());
    // Each toggle is written at once, so the setting is kept however the dialog closes.
    connect(notShow, &QCheckBox::toggled, this, Guarded([](bool checked) { WriteNotShowLaunch(checked); }));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName("btnClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(wizards, 1);
    groups->addWidget(sessions, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(notShow, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// at() throws std::out_of_range for an index outside the kinds count.
QMenu& TStartTaskDlg::RecentMenu(int kind) const { return *recentButtons_.at(kind)->menu(); }

void TStartTaskDlg::Choose(TStartChoice choice) {
    // The choice is stored before accept(), so it is in place when the caller's modal run returns.
    choice_ = std::move(choice);
    accept();
}

}  // namespace tabvane
