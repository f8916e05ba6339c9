/*
 * Builds and drives a conversion wizard. New picks the 1-to-1, N-to-1 or N-to-N subclass for the
 * convert type and then calls Construct once. Construct makes the page order and the pages, the UI
 * packages, the session and the view configuration, then hands the pages to the host window. Page
 * buttons call into the order, which runs its leave and prepare checks and shows pages through
 * ShowPage. The Summary page's Next starts a run through the execute controller. The destructor
 * frees these parts in reverse dependency order.
 */
#include "ui/wizard/ConvertWizard.h"

#include "app/ConvertApp.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/WindowServices.h"
#include "ui/wizard/OutputDlg.h"
#include "ui/wizard/QtControlForm.h"
#include "ui/wizard/QtWizardWindows.h"
#include "ui/wizard/SetWizards.h"
#include "ui/wizard/SummaryPages.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionSaveLoadAgent.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/ConvertUIPackage.h"
#include "uilogic/wizard/DestControllers.h"
#include "uilogic/wizard/FieldMapController.h"
#include "uilogic/wizard/ItemMapController.h"
#include "uilogic/wizard/SessionSummary.h"
#include "uilogic/wizard/SourceSetControllers.h"
#include "uilogic/wizard/WizardNames.h"
#include "uilogic/wizard/WizardPageChecks.h"

#include <QPushButton>

namespace tabvane {
namespace {

template <typename Part>
std::unique_ptr<Part> PartAs(std::unique_ptr<TObject> object) {
    auto* typed = dynamic_cast<Part*>(object.get());
    if (!typed) ThrowWizardCastError("TObject", Part::kClassName, "TObject");
    object.release();
    return std::unique_ptr<Part>(typed);
}

template <typename Page>
Page& PageAs(TWizardPage& page) {
    auto* typed = dynamic_cast<Page*>(&page);
    if (!typed) ThrowWizardCastError("TWizardPage", Page::kClassName, page.objectName().toStdString());
    return *typed;
}

}  // namespace

std::unique_ptr<TConvertWizard> TConvertWizard::New(const std::string& convertType,
                                                    TConvertSessionObjectFactory& factory, WindowServices& services,
                                                    QWidget* parent) {
    std::unique_ptr<TConvertWizard> wizard;
    const std::unique_ptr<TConvertTypeOptions> type = NewConvertType(convertType);
    if (type->IsOneToOne()) {
        wizard = std::make_unique<T1To1Wizard>(convertType, factory, services, parent);
    } else if (type->IsNToOne()) {
        wizard = std::make_unique<TNTo1Wizard>(convertType, factory, services, parent);
    } else if (type->IsNToN()) {
        wizard = std::make_unique<TNToNWizard>(convertType, factory, services, parent);
    } else {
        // A type that is none of the three shapes gets no wizard.
        throw Error("There is no wizard for the convert type " + convertType + ".");
    }
    // Construct runs only after the subclass object is complete.
    wizard->Construct();
    return wizard;
}

TConvertWizard::TConvertWizard(const std::string& convertType, TConvertSessionObjectFactory& factory,
                               WindowServices& services, QWidget* parent)
    : factory_(factory), services_(services), convertType_(NewConvertType(convertType)) {
    // The host is made first because the windows and the environment both refer to it.
    host_ = std::make_unique<TWizardHost>(parent);
    windows_ =
        std::make_unique<QtWizardWindows>(services, &factory.Context().DestDB().GetDictionary(), *host_);
    // Sessions are saved through the application's session manager.
    TSessionManager* sessions = TApp::HasInstance() ? &TConvertApp::Instance().SessionManager() : nullptr;
    // Bundles the factory, the services, the windows and the session manager (null without an
    // application instance) for the packages and the configuration.
    environment_ =
        std::make_unique<TWizardEnvironment>(TWizardEnvironment{factory_, services_, *windows_, sessions});
}

TConvertWizard::~TConvertWizard() {
    // The controllers first (a run's thread ends with them), then what they
    // work with; the pages leave the window before they are freed.
    configuration_.reset();
    session_.reset();
    packages_.reset();
    // Each page leaves the host before its unique_ptr is cleared, so the host never keeps a freed
    // page.
    for (const std::unique_ptr<TWizardPage>& page : pages_) host_->RemovePage(*page);
    pages_.clear();
    environment_.reset();
    windows_.reset();
    host_.reset();
}

void TConvertWizard::Construct() {
    // The show callback indexes pages_ by order position, so pages_ must follow order_->Pages(),
    // which the loop below ensures.
    order_ = std::make_unique<TWizardPageOrder>(WizardPagesOf(*convertType_),
                                                [this](int position) { ShowPage(*pages_.at(position)); });
    for (const TWizardPagePlan& plan : order_->Pages()) {
        AddPlannedPage(plan);
        steps_.emplace_back(plan.caption, plan.comment);
    }
    // These lookups need every page in place; PageAs throws if the Summary or Run page has the
    // wrong type.
    destinationPage_ = pages_.at(order_->PositionOf(TWizardPageKind::Destination)).get();
    summaryPage_ = &PageAs<TSummaryDlg>(*pages_.at(order_->PositionOf(TWizardPageKind::Summary)));
    convertPage_ = &PageAs<TOutputDlg>(*pages_.at(order_->PositionOf(TWizardPageKind::Run)));
    // The first page has no earlier page, so its Back button, if it has one, is disabled.
    if (QPushButton* back = pages_.front()->Button(wizard_names::kBtnBack)) back->setEnabled(false);
    summaryPage_->OnNext = [this] { SummaryNext(); };
    SetPageChecks();
    WireConvertPage();

    // Packages must exist before BindPages, and the session before PrepareSession. The view
    // configuration is built from both.
    packages_ = PartAs<TConvertUIPackage>(factory_.NewConvertUIPackage(*convertType_));
    packages_->CreatePackages(*environment_, *convertType_);
    BindPages();
    session_ = factory_.NewConvertSession(*convertType_);
    PrepareSession();
    configuration_ = PartAs<TConvertSessionViewConfiguration>(factory_.NewViewConfiguration(*session_, *packages_));
    configuration_->Build(*environment_, *session_, *packages_);
    // Steps and pages reach the host only after everything they refer to exists.
    host_->SetSteps(steps_);
    for (const std::unique_ptr<TWizardPage>& page : pages_) host_->AddPage(*page);
    host_->MayClose = [this] { return MayClose(); };
    host_->CloseRequested = [this] { CloseAll(); };
    ShowPage(*pages_.front());
}

TWizardPage& TConvertWizard::AddPlannedPage(const TWizardPagePlan& plan) {
    // An empty dialogType means the wizard builds the page itself; otherwise the factory creates
    // it from the item and dialog types.
    pages_.push_back(plan.dialogType.empty() ? NewOwnPage(plan.kind)
                                             : PartAs<TWizardPage>(factory_.NewDialog(plan.itemType, plan.dialogType)));
    // The position passed is the index the page has just taken.
    WirePage(*pages_.back(), static_cast<int>(pages_.size()) - 1);
    return *pages_.back();
}

std::unique_ptr<TWizardPage> TConvertWizard::NewOwnPage(TWizardPageKind kind) {
    (void)kind;
    // In this class the call always throws, so any plan that reaches it must carry a dialogType.
    throw Error("The wizard of " + convertType_->ConvertType + " makes no page of its own.");
}

void TConvertWizard::WirePage(TWizardPage& page, int position) {
    page.OnBack = [this, position] { order_->Back(position); };
    page.OnNext = [this, position] { order_->Next(position); };
    page.OnClose = [this] { CloseAll(); };
}

void TConvertWizard::SetPageChecks() {
    order_->SetLeave(TWizardPageKind::Source, [this] { return LeaveFirstPage(); });
    // These lambdas read configuration_ only when a page is left, so they work even though it is
    // built later in Construct.
    order_->SetLeave(TWizardPageKind::Destination,
                     [this] { return LeaveDestinationPage(configuration_->DestSet(), configuration_->FieldMap()); });
    order_->SetLeave(TWizardPageKind::ItemMap,
                     [this] { return LeaveItemMapPage(configuration_->ItemMap(), configuration_->DestSet()); });
    // A page that cannot be copied into the session starts nothing.
    order_->SetLeave(TWizardPageKind::Summary, [this] {
        // Options are copied into the session on leaving Summary; if that throws, the exception
        // propagates and no run starts.
        configuration_->SaveSessionOptions();
        return true;
    });
    // The summary text is rebuilt from the session each time the page is prepared.
    order_->SetPrepare(TWizardPageKind::Summary, [this] { summaryPage_->ShowSession(SessionSummaryText(*session_)); });
}

void TConvertWizard::WireConvertPage() {
    convertPage_->OnStop = [this] { Stop(); };
    convertPage_->OnView = [this] { configuration_->DestSet().ShowData(); };
    convertPage_->OnSaveSession = [this] { configuration_->Agent().Save(); };
    convertPage_->OnCloseQuery = [this] { return configuration_->Agent().QueryClose(); };
}

std::vector<TWizardPage*> TConvertWizard::Pages() const {
    std::vector<TWizardPage*> pages;
    for (const std::unique_ptr<TWizardPage>& page : pages_) pages.push_back(page.get());
    return pages;
}

// Returns -1 for a page this wizard does not own.
int TConvertWizard::StepOf(const TWizardPage& page) const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].get() == &page) return static_cast<int>(i);
    }
    return -1;
}

void TConvertWizard::ShowPage(TWizardPage& page) { host_->ShowPage(page, StepOf(page), page.DefaultButton()); }

void TConvertWizard::RunNew() {
    ShowPage(*pages_.front());
    services_.ShowModal(*host_);
}

void TConvertWizard::RunFile(const std::string& fileName) {
    GetGlobalLogger().Info("Load session file: " + fileName);
    configuration_->Agent().Load(fileName);
    // After a session file loads, the wizard opens at Summary rather than the first page.
    order_->ShowKind(TWizardPageKind::Summary);
    services_.ShowModal(*host_);
}

bool TConvertWizard::LeaveFirstPage() { return LeaveSourcePage(configuration_->SourceSet()); }

void TConvertWizard::SummaryNext() {
    // Next runs the leave check of Summary; if it refuses, nothing starts.
    if (!order_->Next(order_->PositionOf(TWizardPageKind::Summary))) return;
    // Cleared for each run so that an earlier Stop cannot let MayClose allow closing during this
    // run.
    stopRequested_ = false;
    convertPage_->BeginRun();
    bool started = false;
    try {
        // Returns whether a run started; RunEnded is called when it ends. If the call throws or
        // starts nothing, the page's run state is ended here, so every BeginRun has a matching
        // EndRun.
        started = configuration_->Execute().Execute([this] { RunEnded(); });
    } catch (...) {
        convertPage_->EndRun();
        throw;
    }
    if (!started) convertPage_->EndRun();
}

void TConvertWizard::RunEnded() {
    convertPage_->EndRun();
    configuration_->ItemMap().ShowResults();
}

void TConvertWizard::Stop() {
    TConvertSessionExecuteController& execute = configuration_->Execute();
    if (!execute.Running()) return;
    execute.Stop();
    // Lets MayClose allow closing while the stopped run is still winding down.
    stopRequested_ = true;
    execute.Outputer().AddLine("Stopped");
    convertPage_->EnableClose();
}

bool TConvertWizard::MayClose() const {
    // Closing is allowed before the configuration exists, when no run is active, or after Stop.
    return !configuration_ || !configuration_->Execute().Running() || stopRequested_;
}

void TConvertWizard::CloseAll() {
    // Blocks re-entry while closing. The Reset object clears the flag on every exit, including by
    // exception.
    if (closingAll_) return;
    closingAll_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closingAll_};
    // A running conversion is stopped and waited for before the pages close.
    if (configuration_ && configuration_->Execute().Running()) configuration_->Execute().StopAndWait();
    for (const std::unique_ptr<TWizardPage>& page : pages_) page->close();
    host_->Finish();
}

bool TConvertWizard::LeaveFirstSetPage() {
    // Only an N-item source set controller has a set page; any other controller type throws.
    auto* set = dynamic_cast<TNItemSourceSetController*>(&configuration_->SourceSet());
    if (!set) {
        ThrowWizardCastError(TDataConvertController::kClassName, TNItemSourceSetController::kClassName,
                             configuration_->SourceSet().ClassName());
    }
    return LeaveSourceSetPage(set->Choice(), *set, session_->SourceSet());
}

void TConvertWizard::BindCommonPages() {
    TConvertUIPackage& packages = Packages();
    // The source area binds to the first page; destination and field map to Destination; row
    // selection, misc and preview to Summary; and execution to the run page.
    BindToPage(packages.SourceArea(), FirstPage());
    BindToPage(packages.DestArea(), DestinationPage());
    BindToPage(packages.FieldMap(), DestinationPage());
    BindToPage(packages.RowsSelect(), SummaryPage());
    BindToPage(packages.Misc(), SummaryPage());
    BindToPage(packages.Preview(), SummaryPage());
    BindToPage(packages.Execute(), ConvertPage());
}

}  // namespace tabvane
