#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tabvane {

// The window of a conversion wizard: on the left the list of its steps,
// on the right its pages, one at a time. Showing a page selects its step,
// and the window's caption becomes the step's name. The pages belong to
// the wizard, not to this window: the wizard takes each out again before
// freeing it. Escape and the title bar's close button ask MayClose (a
// running conversion refuses) and then CloseRequested. The window's
// geometry is remembered in the per-user registry.
class TWizardHost : public QDialog {
    Q_OBJECT
public:
    using Step = std::pair<std::string, std::string>;  // caption, comment

    explicit TWizardHost(QWidget* parent = nullptr);
    ~TWizardHost() override;

    std::function<bool()> MayClose;
    std::function<void()> CloseRequested;

    void SetSteps(const std::vector<Step>& steps);
    void AddPage(QWidget& page);
    void RemovePage(QWidget& page);
    // Shows the page as the step at that position of the list; Enter
    // presses its default button (may be none).
    void ShowPage(QWidget& page, int step, QPushButton* defaultButton);
    QWidget* CurrentPage() const;
    // The step shown as current; -1 before a page was shown.
    int CurrentStep() const { return currentStep_; }
    QListWidget& StepList() const { return *steps_; }
    // Closes the window for good (the wizard has closed its pages).
    void Finish();

protected:
    void reject() override;
    void done(int result) override;

private:
    void RestoreGeometry();
    void SaveGeometry();

    QListWidget* steps_;
    QStackedWidget* pages_;
    std::vector<Step> stepList_;
    int currentStep_ = -1;
};

}  // namespace tabvane
