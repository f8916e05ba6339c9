#pragma once

#include "ui/wizard/WizardHost.h"
#include "uilogic/wizard/WizardEnvironment.h"
#include "uilogic/wizard/WizardPageOrder.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tabvane {

class TConvertSession;
class TConvertSessionViewConfiguration;
class TConvertTypeOptions;
class TConvertUIPackage;
class TOutputDlg;
class TSummaryDlg;
class WindowServices;
class TWizardPage;
class QtWizardWindows;

// A conversion wizard: the pages of one convert type in one window, the
// session they edit, and the controllers between them. Everything is made
// at construction, in this order: the pages of the convert type's plan
// (WizardPageOrder.h: source page, destination page, map page, summary
// page, run page; each made by name through the session object factory
// unless the wizard makes it) with their events, the packages of the
// convert type bound to their pages, the session, the controllers, the
// steps. The page order decides where Back and Next go; "Next" checks and
// commits a page (WizardPageChecks.h) before the next shows; the summary's
// "Next" copies every page into the session and runs it on its own thread
// from the run page. Closing any page closes every page once and the
// window. The wizard owns its pages, packages, session and controllers;
// the factory and the services are borrowed.
class TConvertWizard {
public:
    // The wizard of the convert type's shape; Error for a shape without one.
    static std::unique_ptr<TConvertWizard> New(const std::string& convertType, TConvertSessionObjectFactory& factory,
                                               WindowServices& services, QWidget* parent = nullptr);
    virtual ~TConvertWizard();
    TConvertWizard(const TConvertWizard&) = delete;
    TConvertWizard& operator=(const TConvertWizard&) = delete;

    // Shows the first page modally (through the services).
    void RunNew();
    // Logs "Load session file: " + the name, loads the file into the
    // session and the pages (the save-load agent), then shows the summary
    // page modally: a saved session opens at its summary.
    void RunFile(const std::string& fileName);

    TWizardHost& Host() const { return *host_; }
    TConvertSession& Session() const { return *session_; }
    TConvertSessionViewConfiguration& Configuration() const { return *configuration_; }
    const std::vector<TWizardHost::Step>& Steps() const { return steps_; }
    // The pages in order.
    std::vector<TWizardPage*> Pages() const;
    TWizardPage& FirstPage() const { return *pages_.front(); }
    TWizardPage& DestinationPage() const { return *destinationPage_; }
    TSummaryDlg& SummaryPage() const { return *summaryPage_; }
    TOutputDlg& ConvertPage() const { return *convertPage_; }
    // Shows the page in the window.
    void ShowPage(TWizardPage& page);
    // Closes every page once, then the window; a run under way after Stop
    // is waited for first.
    void CloseAll();

protected:
    TConvertWizard(const std::string& convertType, TConvertSessionObjectFactory& factory, WindowServices& services,
                   QWidget* parent);
    // The construction steps above; called once by New.
    void Construct();

    // A page of the plan that the wizard makes itself (no dialog type);
    // Error here.
    virtual std::unique_ptr<TWizardPage> NewOwnPage(TWizardPageKind kind);
    virtual void BindPages() = 0;
    virtual void PrepareSession() {}
    // What "Next" checks and commits on the first page (LeaveSourcePage).
    virtual bool LeaveFirstPage();

    TConvertTypeOptions& ConvertType() const { return *convertType_; }
    TConvertUIPackage& Packages() const { return *packages_; }
    const TWizardEnvironment& Environment() const { return *environment_; }
    // The step a page stands for (its position among the pages).
    virtual int StepOf(const TWizardPage& page) const;

    // "Next" of the first page of the set shapes (LeaveSourceSetPage on the
    // set's choice controller and the session's source set).
    bool LeaveFirstSetPage();
    // Binds the packages every shape has: the source area to the first
    // page, the destination and the column map to the destination page, the
    // options and preview to the summary page, the execute package to the
    // run page.
    void BindCommonPages();

private:
    // The page made for a plan, kept in order; its Back and Next go where
    // the page order says and closing it closes all.
    TWizardPage& AddPlannedPage(const TWizardPagePlan& plan);
    void WirePage(TWizardPage& page, int position);
    void SetPageChecks();
    void WireConvertPage();
    void SummaryNext();
    void RunEnded();
    void Stop();
    bool MayClose() const;

    TConvertSessionObjectFactory& factory_;
    WindowServices& services_;
    std::unique_ptr<TConvertTypeOptions> convertType_;
    std::unique_ptr<TWizardHost> host_;
    std::unique_ptr<QtWizardWindows> windows_;
    std::unique_ptr<TWizardEnvironment> environment_;
    std::unique_ptr<TWizardPageOrder> order_;
    std::vector<std::unique_ptr<TWizardPage>> pages_;
    TWizardPage* destinationPage_ = nullptr;
    TSummaryDlg* summaryPage_ = nullptr;
    TOutputDlg* convertPage_ = nullptr;
    std::unique_ptr<TConvertUIPackage> packages_;
    std::unique_ptr<TConvertSession> session_;
    std::unique_ptr<TConvertSessionViewConfiguration> configuration_;
    std::vector<TWizardHost::Step> steps_;
    bool closingAll_ = false;
    // Stop was asked for during the current run: the window may close
    // while the run winds down (a run that has not been stopped holds it).
    bool stopRequested_ = false;
};

// The wizard of the one-to-one convert types (Table To Table, Query To
// Table).
class T1To1Wizard : public TConvertWizard {
public:
    T1To1Wizard(const std::string& convertType, TConvertSessionObjectFactory& factory, WindowServices& services,
                QWidget* parent)
        : TConvertWizard(convertType, factory, services, parent) {}

protected:
    void BindPages() override { BindCommonPages(); }
};

}  // namespace tabvane
