#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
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

    // Change a tween's target or id and keep its manager's index in step.
    static void ChangeTarget(detail::TweenCore& core, const Object* target);
    static void ChangeId(detail::TweenCore& core, TweenId id);

private:
    using Bucket = std::vector<detail::TweenCore*>; // creation order
    template <class Match>
    int KillWhere(Match match, bool complete);
    int KillListed(const Bucket* bucket, bool complete, bool skipLostTargets);
    void Index(detail::TweenCore& core);
    void Unindex(detail::TweenCore& core);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    // Kills by target or id look up their tweens here instead of scanning every live tween.
    std::unordered_map<const Object*, Bucket> byTarget_;
    std::unordered_map<TweenId, Bucket> byId_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace engine
