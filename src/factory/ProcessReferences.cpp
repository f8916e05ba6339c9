/*
 * Gives every caller the same process-wide references record, created on first call.
 */
#include "factory/ProcessReferences.h"

namespace tabvane {

ProcessReferences& Process() {
    static ProcessReferences references;
    return references;
}

}  // namespace tabvane
