#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    if (!core) return {};
    core->bornFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
    Tween handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

void TweenManager::Update(const Time& time) {
    // Index loop over the count at entry: callbacks may append (and so reallocate) but never erase.
    const std::size_t count = tweens_.size();
    std::size_t ended = 0;
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* core = tweens_[i].get();
        if (core->active && core->bornFrame < time.frameCount)
            core->Advance(core->unscaled ? time.unscaledDeltaTime : time.deltaTime);
        if (!core->active) ++ended;
    }
    if (ended > 0) std::erase_if(tweens_, [](const auto& core) { return !core->active; });
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> core = tweens_[i]; // a completion may append to the list
        if (!core->active || !match(*core)) continue;
        ++killed;
        if (complete)
            core->CompleteNow();
        else
            core->Kill();
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere(
        [target](const detail::TweenCore& c) { return c.targetKey == target && !c.TargetLost(); }, complete);
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return KillWhere([&id](const detail::TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& c) {
               return c->active && c->targetKey == target && !c->TargetLost();
           });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return c->active; }));
}

} // namespace engine
