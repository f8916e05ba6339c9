/*
 * Each operation walks the borrowed controllers in the order they were added; CheckViews stops at
 * the first controller whose Validate fails.
 */
#include "uilogic/wizard/ConvertSessionFormMapper.h"

#include "uilogic/wizard/DataConvertController.h"

namespace tabvane {

void TConvertSessionFormMapper::ViewsToModels() const {
    for (TDataConvertController* controller : controllers_) controller->SaveSessionOptions();
}

void TConvertSessionFormMapper::ModelsToViews() const {
    for (TDataConvertController* controller : controllers_) controller->LoadSessionOptions();
}

bool TConvertSessionFormMapper::CheckViews() const {
    for (TDataConvertController* controller : controllers_) {
        if (!controller->Validate()) return false;
    }
    return true;
}

}  // namespace tabvane
