#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;

namespace tabvane {

// What the user chose in the start dialog: a new wizard of a convert
// type, or a saved session of it (a file from the recent list, or one still
// to choose when sessionFile is empty).
struct TStartChoice {
    std::string convertType;
    bool session = false;
    std::string sessionFile;
};

// "Start a task - Tabvane": a "Wizard" group with a link per conversion
// kind, an "Open Saved Session" group with the same links and, beside
// each, a "..." button whose drop-down lists that kind's recent sessions;
// the check box "Do not show on start" (written at once) and "Close".
// Choosing a link or a recent session closes the dialog; the caller then
// runs Choice().
class TStartTaskDlg : public QDialog {
    Q_OBJECT
public:
    using RecentSessions = std::function<std::vector<std::string>(const std::string& convertType)>;

    TStartTaskDlg(const RecentSessions& recentSessions, QWidget* parent = nullptr);

    const std::optional<TStartChoice>& Choice() const { return choice_; }
    // Records the choice and closes the dialog.
    void Choose(TStartChoice choice);

    // The links, by kind (ConvertKinds order): new wizard / saved session.
    QLabel& WizardLink(int kind) const { return *wizardLinks_.at(kind); }
    QLabel& SessionLink(int kind) const { return *sessionLinks_.at(kind); }
    // The recent-session drop-down of a kind.
    QMenu& RecentMenu(int kind) const;

private:
    std::optional<TStartChoice> choice_;
    std::vector<QLabel*> wizardLinks_;
    std::vector<QLabel*> sessionLinks_;
    std::vector<QToolButton*> recentButtons_;
};

}  // namespace tabvane
