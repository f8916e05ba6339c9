/*
 * Holds the two set wizards' own steps. The N-to-1 wizard marks the destination as in the set when
 * the session is prepared. The N-to-N wizard makes the item-mapping page and keeps a pointer to
 * it; BindPages then binds that page and hands the item grid to the batch package.
 */
#include "ui/wizard/SetWizards.h"

#include "session/ConvertSession.h"
#include "session/DestOptions.h"
#include "session/DestSetOptions.h"
#include "ui/wizard/ItemMapDlg.h"
#include "ui/wizard/QtControlForm.h"
#include "uilogic/wizard/ConvertUIPackage.h"

namespace tabvane {

// ---- TNTo1Wizard

void TNTo1Wizard::PrepareSession() { Session().DestSet().Dest().InSet = true; }

// ---- TNToNWizard

std::unique_ptr<TWizardPage> TNToNWizard::NewOwnPage(TWizardPageKind kind) {
    // Every page kind except the item map comes from the base wizard.
    if (kind != TWizardPageKind::ItemMap) return TConvertWizard::NewOwnPage(kind);
    auto page = std::make_unique<TItemMapDlg>();
    // The pointer does not own the page. BindPages dereferences it, so the item-map page must be
    // made before BindPages runs.
    mapPage_ = page.get();
    return page;
}

void TNToNWizard::BindPages() {
    BindCommonPages();
    TConvertUIPackage& packages = Packages();
    BindToPage(packages.ItemMap(), *mapPage_);
    auto* batch = dynamic_cast<TBatchConvertUIPackage*>(&packages);
    if (!batch) {
        // Packages of any class other than a batch package make binding fail with a cast error.
        ThrowWizardCastError(TConvertUIPackage::kClassName, TBatchConvertUIPackage::kClassName, packages.ClassName());
    }
    batch->HandItemGrid();
}

}  // namespace tabvane
