/*
 * Picks the worse of two exit statuses by ranking Failed 2, Partly 1 and Success 0; on equal rank
 * the first argument is returned.
 */
#include "engine/ExitStatus.h"

namespace tabvane {

ExitStatus Worse(ExitStatus a, ExitStatus b) {
    const auto rank = [](ExitStatus s) {
        switch (s) {
            case ExitStatus::Failed: return 2;
            case ExitStatus::Partly: return 1;
            case ExitStatus::Success: break;
        }
        return 0;
    };
    return rank(a) >= rank(b) ? a : b;
}

}  // namespace tabvane
