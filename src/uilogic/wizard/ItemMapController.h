#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

// The base of the item-map controllers: it follows changes of the source
// set and of the destination set and shows the results of a run. Nothing
// here.
class TItemMapController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TItemMapController";

    virtual void SourceChanged() {}
    virtual void DestChanged() {}
    virtual void ShowResults() {}
};

// The item map of shapes whose items need no mapping page.
class TNullItemMapController : public TItemMapController {
public:
    static constexpr const char* kClassName = wizard_parts::kNullItemMapController;
    std::string ClassName() const override { return kClassName; }
};

}  // namespace tabvane
