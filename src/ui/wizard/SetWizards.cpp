#include "ui/wizard/SetWizards.h"

#include "session/ConvertSession.h"
#include "session/DestOptions.h"
#include "session/DestSetOptions.h"
#include "session/ConvertType.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/DestControllers.h"
#include "ui/wizard/ItemMapController.h"
#include "ui/wizard/ItemMapDlg.h"
#include "ui/wizard/OutputDlg.h"
#include "ui/wizard/SummaryPages.h"

namespace tabvane {

// ---- TNTo1Wizard

void TNTo1Wizard::CreateSourcePages() { AddPage(ConvertType().SourceType, "SourceSet"); }

void TNTo1Wizard::FillStepList() {
    SetSteps({{"Open Source", "Open Source Set"},
              {"Target", "Set Target"},
              {"Summary", "Summary"},
              {"Convert", "Convert Data"}});
}

void TNTo1Wizard::PrepareSession() { Session().DestSet().Dest().InSet = true; }

// ---- TNToNWizard

void TNToNWizard::CreateSourcePages() { AddPage(ConvertType().SourceType, "SourceSet"); }

void TNToNWizard::CreateMapPage() {
    mapPage_ = &AddOwnPage(std::make_unique<TItemMapDlg>());
    mapPage_->OnNext = [this] { MapPageNext(); };
}

void TNToNWizard::FillStepList() {
    SetSteps({{"Open Source", "Open Source Set"},
              {"Target", "Set Target Set"},
              {"Map", "Map Items"},
              {"Summary", "Summary"},
              {"Convert", "Convert Data"}});
}

void TNToNWizard::BindPages() {
    BindCommonPages();
    TConvertUIPackage& packages = Packages();
    packages.ItemMap().BindControls(*mapPage_);
    auto* batch = dynamic_cast<TBatchConvertUIPackage*>(&packages);
    if (!batch) {
        ThrowWizardCastError(TConvertUIPackage::kClassName, TBatchConvertUIPackage::kClassName, packages.ClassName());
    }
    batch->HandItemGrid();
}

void TNToNWizard::MapPageNext() {
    if (!Configuration().ItemMap().Validate()) return;
    // The summary lists the pairs and the import type as the pages show
    // them (the import type's buttons tell no change).
    Configuration().DestSet().SaveSessionOptions();
    Configuration().ItemMap().SaveSessionOptions();
    ShowSummary();
}

}  // namespace tabvane
