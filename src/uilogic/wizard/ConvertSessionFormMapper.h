#pragma once

#include <vector>

namespace tabvane {

class TDataConvertController;

// The controllers of one wizard seen as a whole form: each copies its view
// into its model, its model into its view, and checks its view. The
// controllers are borrowed and kept in the order added.
class TConvertSessionFormMapper {
public:
    void Add(TDataConvertController& controller) { controllers_.push_back(&controller); }
    const std::vector<TDataConvertController*>& Controllers() const { return controllers_; }

    // Every controller's SaveSessionOptions, in order.
    void ViewsToModels() const;
    // Every controller's LoadSessionOptions, in order.
    void ModelsToViews() const;
    // Every controller's Validate, in order; false at the first that fails
    // (it has shown its message), the rest are not asked.
    bool CheckViews() const;

private:
    std::vector<TDataConvertController*> controllers_;
};

}  // namespace tabvane
