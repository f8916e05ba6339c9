#pragma once

#include <functional>
#include <memory>

namespace tabvane {

// Posts calls (to the window thread, through the given poster) that run
// only while the object that posted them is alive: a call still waiting
// when its owner goes is dropped. Without a poster a call runs at once.
// Posting may happen from any thread; the owner is destroyed on the
// thread the calls run on.
class TGuardedPoster {
public:
    using Poster = std::function<void(std::function<void()>)>;

    TGuardedPoster() = default;
    explicit TGuardedPoster(Poster poster) : poster_(std::move(poster)) {}
    TGuardedPoster(const TGuardedPoster&) = delete;
    TGuardedPoster& operator=(const TGuardedPoster&) = delete;

    void SetPoster(Poster poster) { poster_ = std::move(poster); }
    void Post(std::function<void()> call) const;

private:
    Poster poster_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace tabvane
