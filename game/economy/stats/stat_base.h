#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/routines/wake_signal.h"
#include "game/economy/stats/modifier.h"

namespace Kiln::EffectsSystem {

// A tunable number: a base value plus modifiers, read through Value(). The value is cached and only
// recomputed after a change (or on the first read).
class StatBase {
public:
    StatBase() = default;
    // A copy takes the stored definition, the modifiers and the cache, never the listeners.
    StatBase(const StatBase& other);
    StatBase& operator=(const StatBase& other);
    virtual ~StatBase() = default;

    // Kept in the order of addition until the next recalculation sorts it by type.
    std::vector<Modifier> modifiers;

    engine::Event<double, double> StatChanged; // (previous, current); raised at every recalculation
    engine::Event<const Modifier&> ModifierAdded;
    engine::Event<const Modifier&> ModifierRemoved;
    // Raised whenever the value may have changed (recalculated, or marked for recalculation).
    engine::WakeSignal changed;

    virtual double BaseValue() = 0;
    double Value();

    // Recomputes the value and raises StatChanged, also when the value did not change.
    void Recalculate();
    void AddModifier(const Modifier& modifier, bool applyImmediate = true);
    // Removes the first equal modifier; false (and nothing raised) when there was none.
    bool RemoveModifier(const Modifier& modifier, bool applyImmediate = true);
    void UnlinkEvents();

    bool dirty() const { return _dirty; }

protected:
    // (base + every Fixed amount) x every Multiplier amount; sorts `modifiers` by type in place.
    virtual double StatCalculation();
    void MarkDirty() {
        _dirty = true;
        changed.Raise();
    }

private:
    bool _dirty = true;
    double _currentValue = 0.0;
};

} // namespace Kiln::EffectsSystem
