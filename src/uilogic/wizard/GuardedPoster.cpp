/*
 * The posted wrapper holds only a weak pointer to alive_, so destroying the owner voids every call
 * still waiting.
 */
#include "uilogic/wizard/GuardedPoster.h"

namespace tabvane {

void TGuardedPoster::Post(std::function<void()> call) const {
    if (!poster_) {
        call();
        return;
    }
    poster_([alive = std::weak_ptr<const bool>(alive_), call = std::move(call)] {
        if (alive.lock()) call();
    });
}

}  // namespace tabvane
