#pragma once

#include "session/DataConvertModel.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"

namespace tabvane {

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

    TSourceSetOptions& SourceSet() const { return *sourceSet_; }
    TDestSetOptions& DestSet() const { return *destSet_; }

private:
    TSourceSetOptions* sourceSet_ = nullptr;
    TDestSetOptions* destSet_ = nullptr;
};

}  // namespace tabvane
