#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "game/economy/effects/effect.h"
#include "game/economy/stats/stats_holder.h"

namespace Kiln::EffectsSystem {

// Process-wide tree of stats holders. An effect attached to a holder's context reaches the stats of that
// holder and of every compatible holder below it; a holder registered later picks up the effects already
// attached to its ancestors. Cleared at every level load.
class EffectsSystem {
public:
    class Context;

    // Creates the holder's context under `parent`'s (under the root when parent is null) and, with
    // applyImmediate, applies the effects of the new context's ancestors to it. Refused (false, logged,
    // nothing changed) for a holder already registered, an unregistered parent, or a holder with two stats
    // under one key.
    static bool RegisterContext(IStatsHolder* holder, IStatsHolder* parent, bool applyImmediate = true);
    // Takes the holder out of the tree (and its descendants out of the map unless keepChildren). Modifiers
    // already on stats stay. False when the holder was not registered.
    static bool Unregister(IStatsHolder* holder, bool keepChildren);
    // Owner null = the root. Unregistered owners are ignored.
    static void AddEffect(const EffectPtr& effect, IStatsHolder* owner);
    static void RemoveEffect(const EffectPtr& effect, IStatsHolder* owner);
    // Moves every level stat of the owner whose maximum level allows it to `level`.
    static void SetLevel(IStatsHolder* owner, int level);
    // Detaches every effect from the tree (and, with unlinkStatEvents, drops every stat listener of the
    // registered holders), then starts a new, empty tree.
    static void Clear(bool unlinkStatEvents);

    static bool IsRegistered(const IStatsHolder* holder);
    static Context* GetContext(const IStatsHolder* holder); // null when not registered
    static Context& RootContext();
};

// One node of the holder tree.
class EffectsSystem::Context {
public:
    Context(IStatsHolder* owner_, Context* parent_) : parent(parent_), owner(owner_) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Context* parent = nullptr;         // null for the root
    IStatsHolder* owner = nullptr;     // null for the root
    std::vector<Context*> subContexts; // in registration order

    std::vector<StatBase*> GetStats() const;
    StatBase* FindStat(std::string_view key) const;
    const EffectList& GetSelfEffects() const { return _activeEffects; }
    // The root-most ancestor's effects first, then each ancestor's down to this context's own.
    EffectList GetAllEffects() const;
    // The same sequence into `out`, stopping when it is full; returns the number written.
    int GetAllEffectsNonAlloc(std::span<EffectPtr> out) const;

    bool AddSubContext(Context* context);
    bool RemoveSubContext(Context* context);

    // Attaches once (by identity) and applies to this holder and its compatible descendants.
    void AddNewEffect(const EffectPtr& effect);
    // Detaches and takes one equal modifier per modifier of the effect off this holder and its descendants.
    bool RemoveEffect(const EffectPtr& effect);
    void ApplyEffect(const Effect& effect, bool applyToChildren);
    void DiscardEffect(const Effect& effect, bool applyToChildren);
    void InitializeEffects(bool applyToChildren);
    void ClearEffects(bool applyChildren, bool unlinkStatEvents);
    // Reads the owner's stat table; false when two stats share a key.
    bool CollectOwnerStats();
    // The owner is gone: forget it and its stats.
    void Detach();

private:
    EffectList _activeEffects;
    std::vector<StatEntry> _ownerStats;
};

} // namespace Kiln::EffectsSystem
