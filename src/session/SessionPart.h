#pragma once

#include "factory/TypeRegistry.h"

#include <string>

namespace tabvane {

// What the session object factory tells a window part it creates by name
// (a UI package, controller or wizard dialog) about its place in a
// session: the type key it was made for (a source or destination type,
// "Table_Origin" for the part a sample-data wrapper wraps), the set type
// of an N-item set ("SetTypeNTo1", "SetTypeNToN") and the convert type.
struct TSessionPartArgs {
    std::string Type;
    std::string SetType;
    std::string ConvertType;
};

// Base of the window parts the session object factory creates by name.
// A registered class that derives from it receives its arguments right
// after construction; other classes are created as they are.
class TSessionPart : public TObject {
public:
    static constexpr const char* kClassName = "TSessionPart";

    virtual void SetupPart(const TSessionPartArgs& args) { (void)args; }
};

}  // namespace tabvane
