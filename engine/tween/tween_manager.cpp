#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
bool HasId(const detail::TweenCore& core) {
    return !std::holds_alternative<std::monostate>(core.id);
}

template <class Map, class Key>
void RemoveFromBucket(Map& map, const Key& key, const detail::TweenCore* core) {
    auto it = map.find(key);
    if (it == map.end()) return;
    std::erase(it->second, core);
    if (it->second.empty()) map.erase(it);
}

template <class Map, class Key>
void AddToBucket(Map& map, const Key& key, detail::TweenCore* core) {
    auto& bucket = map[key];
    // Kept in creation order even when a target or id is set long after the tween was made.
    bucket.insert(std::upper_bound(bucket.begin(), bucket.end(), core,
                                   [](const auto* a, const auto* b) { return a->order < b->order; }),
                  core);
}
} // namespace

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    if (!core) return {};
    core->bornFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
    core->manager = this;
    core->order = nextOrder_++;
    Index(*core);
    Tween handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

void TweenManager::Index(detail::TweenCore& core) {
    if (core.targetKey) AddToBucket(byTarget_, core.targetKey, &core);
    if (HasId(core)) AddToBucket(byId_, core.id, &core);
}

void TweenManager::Unindex(detail::TweenCore& core) {
    if (core.targetKey) RemoveFromBucket(byTarget_, core.targetKey, &core);
    if (HasId(core)) RemoveFromBucket(byId_, core.id, &core);
}

void TweenManager::ChangeTarget(detail::TweenCore& core, const Object* target) {
    TweenManager* manager = core.manager;
    if (manager && core.targetKey) RemoveFromBucket(manager->byTarget_, core.targetKey, &core);
    core.SetTarget(target);
    if (manager && core.targetKey) AddToBucket(manager->byTarget_, core.targetKey, &core);
}

void TweenManager::ChangeId(detail::TweenCore& core, TweenId id) {
    TweenManager* manager = core.manager;
    if (manager && HasId(core)) RemoveFromBucket(manager->byId_, core.id, &core);
    core.id = std::move(id);
    if (manager && HasId(core)) AddToBucket(manager->byId_, core.id, &core);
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
    if (ended == 0) return;
    std::erase_if(tweens_, [this](const auto& core) {
        if (core->active) return false;
        Unindex(*core);
        return true;
    });
}

namespace {
// A killed tween either jumps to its end (running its completion) or just stops.
void EndTween(detail::TweenCore& core, bool complete) {
    if (complete)
        core.CompleteNow();
    else
        core.Kill();
}
} // namespace

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> core = tweens_[i]; // a completion may append to the list
        if (!core->active || !match(*core)) continue;
        ++killed;
        EndTween(*core, complete);
    }
    return killed;
}

int TweenManager::KillListed(const Bucket* bucket, bool complete, bool skipLostTargets) {
    if (!bucket) return 0;
    // A copy: completions may make or kill tweens of the same key. Tweens stay owned by tweens_ until the
    // next Update, so the pointers hold; tweens made by a completion are not part of this kill.
    const Bucket listed = *bucket;
    int killed = 0;
    for (detail::TweenCore* core : listed) {
        if (!core->active || (skipLostTargets && core->TargetLost())) continue;
        ++killed;
        EndTween(*core, complete);
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    auto it = byTarget_.find(target);
    return KillListed(it == byTarget_.end() ? nullptr : &it->second, complete, true);
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    auto it = byId_.find(id);
    return KillListed(it == byId_.end() ? nullptr : &it->second, complete, false);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    auto it = byTarget_.find(target);
    return it != byTarget_.end() && std::any_of(it->second.begin(), it->second.end(),
                                                [](const auto* c) { return c->active && !c->TargetLost(); });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return c->active; }));
}

} // namespace engine
