#pragma once

#include "session/DataConvertModel.h"
#include "session/SourceOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// The source side of a session: one source options object (owned) that
// describes the current item; a set of several items re-points it at
// each item in turn.
class TSourceSetOptions : public TDataConvertModel {
public:
    explicit TSourceSetOptions(std::string itemType) : itemType_(std::move(itemType)) {}

    const std::string& ItemType() const { return itemType_; }
    TSourceOptions& Source() { return *source_; }
    const TSourceOptions& Source() const { return *source_; }

    // After a run, the names of the items that converted without failure.
    virtual void ItemsFinished(const std::vector<std::string>& names) { (void)names; }
    // Makes Source describe the item at the index.
    virtual void SelectItem(int index) = 0;
    virtual int ItemCount() const = 0;
    virtual std::string GetSourceText() const = 0;

protected:
    void SetSource(std::unique_ptr<TSourceOptions> source) { source_ = std::move(source); }

private:
    std::string itemType_;
    std::unique_ptr<TSourceOptions> source_;
};

}  // namespace tabvane
