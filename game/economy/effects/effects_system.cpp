/*
 * Keeps one process-wide tree of stats holders and carries effect modifiers through it to their
 * stats. The static calls turn a holder pointer into its node through the map, and the node then
 * adds or removes modifiers on its own stats, matched by key, before recursing into its children.
 * Registration works the other way round: a new node climbs its parent chain to gather the effects
 * already attached there. A parent therefore has to be registered before its children, and node
 * pointers are good until the next clear.
 */
#include "game/economy/effects/effects_system.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/engine.h"
#include "game/economy/stats/level_stat.h"

namespace Kiln::EffectsSystem {
namespace {

using Context = EffectsSystem::Context;

// The tree's nodes live in one arena until the next clear, so a context that left the tree stays valid
// for the descendants that still point at it.
struct TreeState {
    // Owns the nodes; parent, subContexts, the map and root are plain pointers into it.
    std::vector<std::unique_ptr<Context>> contexts;
    // Holds registered holders only. One that was taken out may register again and then gets a
    // fresh node, while its old one stays in the arena.
    std::unordered_map<const IStatsHolder*, Context*> contextMap;
    Context* root = nullptr;

    TreeState() { Reset(); }
    // Frees every node, so a Context pointer or reference obtained earlier dangles afterwards.
    void Reset() {
        contexts.clear();
        contextMap.clear();
        // The root has no owner and is not in the map, which is why callers translate a null
        // holder to it themselves.
        contexts.push_back(std::make_unique<Context>(nullptr, nullptr));
        root = contexts.back().get();
    }
};

// Never destroyed: holders with static lifetime unregister themselves at exit.
TreeState& Tree() {
    // Built on first use, so a holder that registers during static initialisation finds the tree
    // ready.
    static TreeState* state = new TreeState();
    return *state;
}

// Stays silent while no engine exists, as can happen for holders with static lifetime.
template <class... Args>
void LogError(std::string_view format, Args&&... args) {
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().log().Error(format, std::forward<Args>(args)...);
}

// A null holder gives null here, not the root.
Context* Find(const IStatsHolder* holder) {
    if (!holder) return nullptr;
    auto& map = Tree().contextMap;
    auto it = map.find(holder);
    return it == map.end() ? nullptr : it->second;
}

void ForgetDescendants(Context& context) {
    auto& map = Tree().contextMap;
    for (Context* child : context.subContexts) {
        // The entry goes only if it still leads to this very node; a holder registered again under
        // a newer node keeps its place.
        if (auto it = map.find(child->owner); it != map.end() && it->second == child) map.erase(it);
        ForgetDescendants(*child);
    }
}

} // namespace

// ---- EffectsSystem ----

bool EffectsSystem::RegisterContext(IStatsHolder* holder, IStatsHolder* parent, bool applyImmediate) {
    if (!holder) {
        LogError("[EFFECT] Cannot register an empty stats holder");
        return false;
    }
    if (Find(holder)) {
        LogError("[EFFECT] Stats holder is already registered");
        return false;
    }
    // A null parent means the root, while a parent that is given but unknown ends in the refusal
    // below.
    Context* parentContext = parent ? Find(parent) : Tree().root;
    if (!parentContext) {
        LogError("[EFFECT] Cannot register a stats holder under a parent that is not registered");
        return false;
    }
    // The node is filled before it is linked anywhere, so a duplicate stat key drops it without a
    // trace in the tree.
    auto context = std::make_unique<Context>(holder, parentContext);
    if (!context->CollectOwnerStats()) return false;
    Context* added = context.get();
    Tree().contexts.push_back(std::move(context));
    Tree().contextMap.emplace(holder, added);
    parentContext->AddSubContext(added);
    // Runs after the node is in the map and under its parent: a stat listener fired by these
    // modifiers may register children of this holder and must find it. Without applyImmediate the
    // stats lack the ancestors' effects until InitializeEffects is called.
    if (applyImmediate) added->InitializeEffects(true);
    return true;
}

// The node is unlinked but not freed. Kept children still climb through it, so effects attached to
// it or above it still count for holders registered below them later.
bool EffectsSystem::Unregister(IStatsHolder* holder, bool keepChildren) {
    Context* context = Find(holder);
    if (!context) return false;
    Tree().contextMap.erase(holder);
    if (context->parent) context->parent->RemoveSubContext(context);
    if (!keepChildren) ForgetDescendants(*context);
    context->Detach();
    return true;
}

void EffectsSystem::AddEffect(const EffectPtr& effect, IStatsHolder* owner) {
    Context* context = owner ? Find(owner) : Tree().root;
    // A null effect is dropped here, since the context dereferences what it is given.
    if (context && effect) context->AddNewEffect(effect);
}

void EffectsSystem::RemoveEffect(const EffectPtr& effect, IStatsHolder* owner) {
    Context* context = owner ? Find(owner) : Tree().root;
    if (context && effect) context->RemoveEffect(effect);
}

// A null owner does nothing here; it does not stand for the root. A level above a stat's maximum
// is not clamped: with a maximum of 10, asking for 12 leaves that stat where it was.
void EffectsSystem::SetLevel(IStatsHolder* owner, int level) {
    Context* context = Find(owner);
    if (!context) return;
    for (StatBase* stat : context->GetStats())
        if (auto* levelStat = dynamic_cast<LevelStat*>(stat); levelStat && levelStat->MaxLevel() >= level)
            levelStat->SetLevel(level);
}

void EffectsSystem::Clear(bool unlinkStatEvents) {
    // Has to come before the reset, which frees the nodes this walks. Subtrees cut off by
    // Unregister are not reached.
    Tree().root->ClearEffects(true, unlinkStatEvents);
    Tree().Reset();
}

bool EffectsSystem::IsRegistered(const IStatsHolder* holder) {
    return Find(holder) != nullptr;
}

EffectsSystem::Context* EffectsSystem::GetContext(const IStatsHolder* holder) {
    return Find(holder);
}

EffectsSystem::Context& EffectsSystem::RootContext() {
    return *Tree().root;
}

// ---- Context ----

std::vector<StatBase*> Context::GetStats() const {
    std::vector<StatBase*> stats;
    stats.reserve(_ownerStats.size());
    for (const StatEntry& entry : _ownerStats)
        stats.push_back(entry.stat);
    return stats;
}

// The first match is the sole match, because CollectOwnerStats refuses duplicate keys.
StatBase* Context::FindStat(std::string_view key) const {
    for (const StatEntry& entry : _ownerStats)
        if (entry.key == key) return entry.stat;
    return nullptr;
}

// Climbs from this node to the root, then reads that chain backwards. With A on the root, B on the
// parent and C, D here, the result is A, B, C, D. An effect attached at two levels appears twice.
EffectList Context::GetAllEffects() const {
    std::vector<const Context*> chain;
    for (const Context* c = this; c; c = c->parent)
        chain.push_back(c);
    EffectList all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        all.insert(all.end(), (*it)->_activeEffects.begin(), (*it)->_activeEffects.end());
    return all;
}

int Context::GetAllEffectsNonAlloc(std::span<EffectPtr> out) const {
    const EffectList all = GetAllEffects();
    // With five effects and room for three, the three nearest the root are written and 3 is
    // returned.
    const std::size_t count = std::min(all.size(), out.size());
    std::copy_n(all.begin(), count, out.begin());
    return static_cast<int>(count);
}

bool Context::AddSubContext(Context* context) {
    if (!context || std::find(subContexts.begin(), subContexts.end(), context) != subContexts.end())
        return false;
    subContexts.push_back(context);
    return true;
}

bool Context::RemoveSubContext(Context* context) {
    auto it = std::find(subContexts.begin(), subContexts.end(), context);
    if (it == subContexts.end()) return false;
    subContexts.erase(it);
    return true;
}

void Context::AddNewEffect(const EffectPtr& effect) {
    if (std::find(_activeEffects.begin(), _activeEffects.end(), effect) != _activeEffects.end()) return;
    // Listed before it is applied, so a child registered by a listener during the pass finds it
    // among its ancestors' effects.
    _activeEffects.push_back(effect);
    ApplyEffect(*effect, true);
}

bool Context::RemoveEffect(const EffectPtr& effect) {
    auto it = std::find(_activeEffects.begin(), _activeEffects.end(), effect);
    if (it == _activeEffects.end()) return false;
    const EffectPtr removed = *it; // keeps the effect alive while it is taken off
    // Taken off the list first, so a holder registered during the pass no longer picks it up.
    _activeEffects.erase(it);
    DiscardEffect(*removed, true);
    return true;
}

// An incompatible holder ends the walk for its whole subtree, not just for itself. Modifiers whose
// key this holder lacks are skipped without a log line.
void Context::ApplyEffect(const Effect& effect, bool applyToChildren) {
    if (!owner || !owner->Compatible(effect)) return;
    for (const Modifier& modifier : effect.modifiers)
        if (StatBase* stat = FindStat(modifier.statId)) stat->AddModifier(modifier, true);
    if (!applyToChildren) return;
    // Children registered by a stat listener meanwhile got the effect on registration already.
    const std::size_t count = subContexts.size();
    // The size is read again on each turn because a listener may also unregister children and
    // shorten the list.
    for (std::size_t i = 0; i < count && i < subContexts.size(); ++i)
        subContexts[i]->ApplyEffect(effect, true);
}

void Context::DiscardEffect(const Effect& effect, bool applyToChildren) {
    if (!owner) return;
    for (const Modifier& modifier : effect.modifiers)
        if (StatBase* stat = FindStat(modifier.statId)) stat->RemoveModifier(modifier, true);
    if (!applyToChildren) return;
    // Bounded as in ApplyEffect: children added during the pass are left out, and removed ones do
    // not push the index past the end.
    const std::size_t count = subContexts.size();
    for (std::size_t i = 0; i < count && i < subContexts.size(); ++i)
        subContexts[i]->DiscardEffect(effect, true);
}

void Context::InitializeEffects(bool applyToChildren) {
    // Iterates over a copy, so listeners may attach or remove effects without disturbing the loop.
    for (const EffectPtr& effect : GetAllEffects())
        ApplyEffect(*effect, applyToChildren);
}

// Listeners are unlinked first so that they do not hear of the modifiers coming off. applyChildren
// decides whether effects attached to the children themselves are cleared too.
void Context::ClearEffects(bool applyChildren, bool unlinkStatEvents) {
    if (unlinkStatEvents)
        for (const StatEntry& entry : _ownerStats)
            entry.stat->UnlinkEvents();
    const EffectList attached = std::move(_activeEffects);
    _activeEffects.clear();
    for (const EffectPtr& effect : attached)
        DiscardEffect(*effect, true);
    if (!applyChildren) return;
    // A copy, since the child list may change while the children are being cleared.
    const std::vector<Context*> children = subContexts;
    for (Context* child : children)
        child->ClearEffects(true, unlinkStatEvents);
}

// Checks each key against the earlier ones and stores the table only when all differ; on failure
// the node has no stats. The entries point at the holder's own stats, so the holder must stay in
// place while registered.
bool Context::CollectOwnerStats() {
    _ownerStats.clear();
    if (!owner) return true;
    StatTable table;
    owner->DescribeStats(table);
    for (std::size_t i = 0; i < table.entries().size(); ++i) {
        const StatEntry& entry = table.entries()[i];
        for (std::size_t j = 0; j < i; ++j)
            if (table.entries()[j].key == entry.key) {
                LogError("[EFFECT] Two stats of one holder share the key {0}", entry.key);
                return false;
            }
    }
    _ownerStats = table.entries();
    return true;
}

// Leaves the parent link, children and attached effects alone, because kept children still read
// through this node.
void Context::Detach() {
    owner = nullptr;
    _ownerStats.clear();
}

} // namespace Kiln::EffectsSystem
