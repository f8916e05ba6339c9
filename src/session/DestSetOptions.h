#pragma once

#include "session/DataConvertModel.h"
#include "session/DestOptions.h"

#include <memory>
#include <string>

namespace tabvane {

// The names handed to a destination set when it points at an item: the
// destination table chosen for it, and the name its source proposes.
struct TReferableItems {
    std::string DestName;
    std::string ProposedName;
};

// The destination side of a session: one destination options object
// (owned) that describes the current item.
class TDestSetOptions : public TDataConvertModel {
public:
    explicit TDestSetOptions(std::string itemType) : itemType_(std::move(itemType)) {}

    const std::string& ItemType() const { return itemType_; }
    TDestOptions& Dest() { return *dest_; }
    const TDestOptions& Dest() const { return *dest_; }

    virtual void ConfigureDest(const TReferableItems& names) { (void)names; }
    virtual std::string GetDestText() const = 0;

protected:
    void SetDest(std::unique_ptr<TDestOptions> dest) { dest_ = std::move(dest); }

private:
    std::string itemType_;
    std::unique_ptr<TDestOptions> dest_;
};

}  // namespace tabvane
