#pragma once

#include "platform/Error.h"

#include <string>

namespace tabvane {

// What a wizard object makes or keeps once the wizard's environment is
// given to it (a pointer or an owning pointer): the part itself, or the
// error of an owner used before it was given one.
template <typename Pointer>
auto& PartOfEnvironment(const Pointer& part, const std::string& owner) {
    if (!part) throw Error(owner + " was not given the wizard's environment.");
    return *part;
}

}  // namespace tabvane
