#pragma once

#include "app/ZIVeDI.h"

namespace tabvane {

// The application object of this product: SQL Server as the source and
// DB2 as the destination.
class TTabvane : public TZIVeDI {
public:
    // Constructs the singleton from the process's arguments on first use;
    // every call returns it.
    static TTabvane& Instance();

protected:
    using TZIVeDI::TZIVeDI;
    std::string InitSourceDBType() const override;
    std::string InitDestDBType() const override;
};

// The start-up of the process before the application object exists:
// logging, the registration of every class created by name, and the
// settings. Idempotent.
void StartUp();

// The whole process: start-up, the application's run, and its end.
// Returns the exit status.
int RunTabvane(int argc, char** argv);

}  // namespace tabvane
