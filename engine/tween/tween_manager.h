#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace engine {

// Runs every live tween once per frame, after the routines. Tweens made during a frame (callbacks of
// other tweens included) start progressing in the next one; kills during the update only mark the tween,
// so the pass over the list stays correct while callbacks add or kill tweens.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(const Time& time);

    Tween Add(std::shared_ptr<detail::TweenCore> core);
    // Each returns how many live tweens it ended.
    int Kill(const Object* target, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);

    bool IsTweening(const Object* target) const;
    std::size_t activeCount() const;

private:
    template <class Match>
    int KillWhere(Match match, bool complete);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

} // namespace engine
