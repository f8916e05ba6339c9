#pragma once

#include "session/DataConvertModel.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"

#include <string>

namespace tabvane {

// An item's source and destination, each in one line as the source and
// destination options name themselves ("DB: Sales, Table: dbo.Orders", or
// a query's text).
struct ItemTexts {
    std::string source;
    std::string destination;
};

// How many items a session has and, for each item index, which source and
// destination the sets point at. The sets are the session's (borrowed).
class TItemMapOptions : public TDataConvertModel {
public:
    static constexpr const char* kClassName = "TItemMapOptions";

    virtual void SetSourceSet(TSourceSetOptions& sourceSet) { sourceSet_ = &sourceSet; }
    virtual void SetDestSet(TDestSetOptions& destSet) { destSet_ = &destSet; }
    virtual int ItemCount() const { return sourceSet_->ItemCount(); }
    virtual void SelectItem(int index) = 0;
    virtual void AfterConvertItem(int index) { (void)index; }
    // The texts of the item of the index as it is planned, without
    // pointing the sets at it (an item that could not be selected still
    // names its own tables); a set of one item names its own.
    virtual ItemTexts PlannedTexts(int index) const {
        (void)index;
        return {sourceSet_->GetSourceText(), destSet_->GetDestText()};
    }

    TSourceSetOptions& SourceSet() const { return *sourceSet_; }
    TDestSetOptions& DestSet() const { return *destSet_; }

private:
    TSourceSetOptions* sourceSet_ = nullptr;
    TDestSetOptions* destSet_ = nullptr;
};

}  // namespace tabvane
