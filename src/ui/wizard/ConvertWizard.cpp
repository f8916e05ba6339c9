#include "ui/wizard/ConvertWizard.h"

#include "app/ConvertApp.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/UIServices.h"
#include "ui/wizard/ConvertExecuteController.h"
#include "ui/wizard/ConvertSessionSaveLoadAgent.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/DestControllers.h"
#include "ui/wizard/FieldMapController.h"
#include "ui/wizard/ItemMapController.h"
#include "ui/wizard/OutputDlg.h"
#include "ui/wizard/QtWizardWindows.h"
#include "ui/wizard/SessionSummary.h"
#include "ui/wizard/SetWizards.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/SummaryPages.h"
#include "ui/wizard/WizardNames.h"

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
                                                    TConvertSessionObjectFactory& factory, UIServices& services,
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
        throw Error("There is no wizard for the convert type " + convertType + ".");
    }
    wizard->Construct();
    return wizard;
}

TConvertWizard::TConvertWizard(const std::string& convertType, TConvertSessionObjectFactory& factory,
                               UIServices& services, QWidget* parent)
    : factory_(factory), services_(services), convertType_(NewConvertType(convertType)) {
    host_ = std::make_unique<TWizardHost>(parent);
    windows_ =
        std::make_unique<QtWizardWindows>(services, &factory.Context().DestDB().GetDictionary(), *host_);
    // Sessions are saved through the application's session manager.
    TSessionManager* sessions = TApp::HasInstance() ? &TConvertApp::Instance().SessionManager() : nullptr;
    environment_ =
        std::make_unique<TWizardEnvironment>(TWizardEnvironment{factory_, services_, *windows_, sessions});
}

TConvertWizard::~TConvertWizard() {
    // The controllers first (a run's thread ends with them), then what they
    // work with; the pages leave the window before they are freed.
    configuration_.reset();
    session_.reset();
    packages_.reset();
    for (const std::unique_ptr<TWizardPage>& page : pages_) host_->RemovePage(*page);
    pages_.clear();
    environment_.reset();
    windows_.reset();
    host_.reset();
}

void TConvertWizard::Construct() {
    CreateSourcePages();
    destinationPage_ = &AddPage(convertType_->DestType, DestinationDialogType());
    CreateMapPage();
    summaryPage_ = &PageAs<TSummaryDlg>(AddPage(convertType_->DestType, "Summary"));
    convertPage_ = &PageAs<TOutputDlg>(AddPage(convertType_->SourceType, "Convert"));
    pages_.front()->OnNext = [this] { FirstPageNext(); };
    if (QPushButton* back = pages_.front()->Button(wizard_names::kBtnBack)) back->setEnabled(false);
    destinationPage_->OnNext = [this] { DestinationPageNext(); };
    summaryPage_->OnNext = [this] { SummaryNext(); };
    WireConvertPage();

    packages_ = PartAs<TConvertUIPackage>(factory_.NewConvertUIPackage(*convertType_));
    packages_->CreatePackages(*environment_, *convertType_);
    BindPages();
    session_ = factory_.NewConvertSession(*convertType_);
    PrepareSession();
    configuration_ = PartAs<TConvertSessionViewConfiguration>(factory_.NewViewConfiguration(*session_, *packages_));
    configuration_->Build(*environment_, *session_, *packages_);
    FillStepList();
    host_->SetSteps(steps_);
    for (const std::unique_ptr<TWizardPage>& page : pages_) host_->AddPage(*page);
    host_->MayClose = [this] { return MayClose(); };
    host_->CloseRequested = [this] { CloseAll(); };
    ShowPage(*pages_.front());
}

TWizardPage& TConvertWizard::AddPage(const std::string& itemType, const std::string& dialogType) {
    return AddOwnPage(PartAs<TWizardPage>(factory_.NewDialog(itemType, dialogType)));
}

TWizardPage& TConvertWizard::AddOwnPage(std::unique_ptr<TWizardPage> page) {
    TWizardPage* previous = pages_.empty() ? nullptr : pages_.back().get();
    pages_.push_back(std::move(page));
    WirePage(*pages_.back(), previous);
    return *pages_.back();
}

void TConvertWizard::WirePage(TWizardPage& page, TWizardPage* previous) {
    page.OnBack = [this, previous] {
        if (previous) ShowPage(*previous);
    };
    page.OnClose = [this] { CloseAll(); };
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
    ShowSummary();
    services_.ShowModal(*host_);
}

void TConvertWizard::FirstPageNext() {
    if (!configuration_->SourceSet().Validate()) return;
    ShowPage(*destinationPage_);
}

void TConvertWizard::DestinationPageNext() {
    if (!configuration_->DestSet().Validate() || !configuration_->FieldMap().Validate()) return;
    configuration_->FieldMap().Commit();
    DestinationNext();
}

void TConvertWizard::ShowSummary() {
    summaryPage_->ShowSession(SessionSummaryText(*session_));
    ShowPage(*summaryPage_);
}

void TConvertWizard::SummaryNext() {
    // A page that cannot be copied into the session starts nothing.
    configuration_->SaveSessionOptions();
    ShowPage(*convertPage_);
    stopRequested_ = false;
    convertPage_->BeginRun();
    bool started = false;
    try {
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
    stopRequested_ = true;
    execute.Outputer().AddLine("Stopped");
    convertPage_->EnableClose();
}

bool TConvertWizard::MayClose() const {
    return !configuration_ || !configuration_->Execute().Running() || stopRequested_;
}

void TConvertWizard::CloseAll() {
    if (closingAll_) return;
    closingAll_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closingAll_};
    if (configuration_ && configuration_->Execute().Running()) configuration_->Execute().StopAndWait();
    for (const std::unique_ptr<TWizardPage>& page : pages_) page->close();
    host_->Finish();
}

void TConvertWizard::SetFirstPageNext() {
    auto* set = dynamic_cast<TNItemSourceSetController*>(&configuration_->SourceSet());
    if (!set) {
        ThrowWizardCastError(TDataConvertController::kClassName, TNItemSourceSetController::kClassName,
                             configuration_->SourceSet().ClassName());
    }
    set->Choice().Commit();
    if (!set->Validate()) return;
    session_->SourceSet().SelectItem(0);
    set->Commit();
    ShowPage(*destinationPage_);
}

// ---- T1To1Wizard

void T1To1Wizard::CreateSourcePages() { AddPage(ConvertType().SourceType, "Source"); }

void T1To1Wizard::FillStepList() {
    SetSteps({{"Source", "Open Source"}, {"Target", "Set Target"}, {"Summary", "Summary"}, {"Convert", "Convert Data"}});
}

void TConvertWizard::BindCommonPages() {
    TConvertUIPackage& packages = Packages();
    packages.SourceArea().BindControls(FirstPage());
    packages.DestArea().BindControls(DestinationPage());
    packages.FieldMap().BindControls(DestinationPage());
    packages.RowsSelect().BindControls(SummaryPage());
    packages.Misc().BindControls(SummaryPage());
    packages.Preview().BindControls(SummaryPage());
    packages.Execute().BindControls(ConvertPage());
}

}  // namespace tabvane
