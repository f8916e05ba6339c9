#pragma once

namespace tabvane {

// The process's exit status, so that scripts and schedulers can tell a
// failed run from a good one.
enum class ExitStatus {
    Success = 0,  // everything asked for was done
    Failed = 1,   // logon failed, an item failed, or the run raised an error
    Partly = 2,   // items converted only partly (rejected records, error limit, stop)
};

// The worse of two outcomes: Failed over Partly over Success.
ExitStatus Worse(ExitStatus a, ExitStatus b);

}  // namespace tabvane
