/*
 * Builds one wizard from the factory for the session's convert type. Each controller gets the
 * environment and joins the form mapper. Change handlers then link source to dest, item map, field
 * map and preview. Next each controller takes its part of the session, and last it is bound to its
 * part of the package. Loading, saving and validation then go through the form mapper, and saving
 * or opening files goes through the agent.
 */
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"

#include "platform/Error.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionFormMapper.h"
#include "uilogic/wizard/ConvertSessionSaveLoadAgent.h"
#include "uilogic/wizard/ConvertUIPackage.h"
#include "uilogic/wizard/DestControllers.h"
#include "uilogic/wizard/FieldMapController.h"
#include "uilogic/wizard/ItemMapController.h"
#include "uilogic/wizard/PreviewController.h"
#include "uilogic/wizard/SummaryOptionGroups.h"

namespace tabvane {

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration() = default;

// The execute controller goes first: its run's thread must end before the
// controllers and models it works with.
TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() {
    // The agent is released first; the members not reset here then go in reverse of their
    // declaration order.
    agent_.reset();
    execute_.reset();
}

// This order is also the form mapper's, so options load, save and validate from the source set
// through to misc.
std::vector<TDataConvertController*> TConvertSessionViewConfiguration::Controllers() const {
    return {sourceSet_.get(), destSet_.get(), itemMap_.get(), fieldMap_.get(),
            preview_.get(),   rowsSelect_.get(), execute_.get(), misc_.get()};
}

void TConvertSessionViewConfiguration::Build(const TWizardEnvironment& environment, TConvertSession& session,
                                             TConvertUIPackage& package) {
    TConvertSessionObjectFactory& factory = environment.factory;
    const TConvertTypeOptions& type = session.ConvertTypeOptions();
    sourceSet_ = ControllerAs<TDataConvertController>(factory.NewSourceSetController(type));
    destSet_ = ControllerAs<TDestSetController>(factory.NewDestSetController(type));
    itemMap_ = ControllerAs<TItemMapController>(factory.NewItemMapController(type));
    fieldMap_ = ControllerAs<TFieldMapController>(factory.NewFieldMapController(type));
    preview_ = ControllerAs<TPreviewController>(factory.NewPreviewController(type));
    rowsSelect_ = std::make_unique<TConvertRowsSelectController>();
    execute_ = ControllerAs<TConvertSessionExecuteController>(factory.NewExcuteController(type));
    misc_ = std::make_unique<TConvertMiscController>();
    formMapper_ = std::make_unique<TConvertSessionFormMapper>();
    // SetEnvironment comes before models and UI, so the execute controller already has its
    // executor when it gets the session and its page.
    for (TDataConvertController* controller : Controllers()) {
        controller->SetEnvironment(environment);
        formMapper_->Add(*controller);
    }
    // Without a session manager no agent is made, and Agent then throws.
    if (environment.sessions) {
        agent_ = std::make_unique<TConvertSessionSaveLoadAgent>(session, *formMapper_, *environment.sessions);
    }

    // A source change reaches the dest set, the item and field maps, and the preview rows; the
    // argument is ignored.
    sourceSet_->SetOnChange([this](const void*) {
        destSet_->SourceChanged();
        itemMap_->SourceChanged();
        fieldMap_->SourceChanged();
        preview_->RefreshRows();
    });
    // A dest change reaches only the item and field maps; the preview is not refreshed here.
    destSet_->SetOnChange([this](const void*) {
        itemMap_->DestChanged();
        fieldMap_->DestChanged();
    });
    // A field map change refreshes only the preview's headers.
    fieldMap_->SetOnChange([this](const void*) { preview_->RefreshHeaders(); });

    // Models are given after the handlers are set and before BindUI, so each controller holds its
    // model when bound to its page part.
    sourceSet_->SetModel(session.SourceSet());
    destSet_->SetModel(session.DestSet());
    // The dest set also reads the session's source set.
    destSet_->SetSourceSet(session.SourceSet());
    itemMap_->SetModel(session.ItemMap());
    // The field map and the preview get only the source and dest options, not the whole sets.
    fieldMap_->SetSourceOptions(session.SourceSet().Source());
    fieldMap_->SetDestOptions(session.DestSet().Dest());
    preview_->SetSourceOptions(session.SourceSet().Source());
    preview_->SetDestOptions(session.DestSet().Dest());
    rowsSelect_->SetModel(session.RowsSelect());
    misc_->SetModel(session.Misc());
    execute_->SetSession(session);

    sourceSet_->BindUI(package.SourceArea());
    destSet_->BindUI(package.DestArea());
    itemMap_->BindUI(package.ItemMap());
    fieldMap_->BindUI(package.FieldMap());
    preview_->BindUI(package.Preview());
    rowsSelect_->BindUI(package.RowsSelect());
    execute_->BindUI(package.Execute());
    misc_->BindUI(package.Misc());
}

// Only valid after Build, which makes the form mapper.
void TConvertSessionViewConfiguration::LoadSessionOptions() { formMapper_->ModelsToViews(); }

void TConvertSessionViewConfiguration::SaveSessionOptions() { formMapper_->ViewsToModels(); }

TConvertSessionSaveLoadAgent& TConvertSessionViewConfiguration::Agent() const {
    // Throws rather than returning nothing, so callers need no null check.
    if (!agent_) throw Error("Sessions cannot be saved or opened here: the wizard has no session manager.");
    return *agent_;
}

}  // namespace tabvane
