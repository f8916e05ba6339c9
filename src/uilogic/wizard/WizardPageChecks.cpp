/*
 * The checks Next runs before leaving each page. Each stops at the first refusing controller and
 * commits or saves only after all checks pass; the exception is the set page, whose table choice
 * is committed before its check.
 */
#include "uilogic/wizard/WizardPageChecks.h"

#include "session/SourceSetOptions.h"
#include "uilogic/wizard/DataConvertController.h"

namespace tabvane {

bool LeaveSourcePage(TDataConvertController& sourceSet) { return sourceSet.Validate(); }

bool LeaveSourceSetPage(TDataConvertController& choice, TDataConvertController& sourceSet,
                        TSourceSetOptions& sessionSet) {
    choice.Commit();
    if (!sourceSet.Validate()) return false;
    sessionSet.SelectItem(0);
    sourceSet.Commit();
    return true;
}

bool LeaveDestinationPage(TDataConvertController& destSet, TDataConvertController& fieldMap) {
    // The short-circuit means the column map is not checked when the destination set refuses.
    if (!destSet.Validate() || !fieldMap.Validate()) return false;
    fieldMap.Commit();
    return true;
}

bool LeaveItemMapPage(TDataConvertController& itemMap, TDataConvertController& destSet) {
    if (!itemMap.Validate()) return false;
    destSet.SaveSessionOptions();
    itemMap.SaveSessionOptions();
    return true;
}

}  // namespace tabvane
