/*
 * Caches a stat's modified value and signals its listeners. Changes to the modifier list either
 * recalculate at once or only mark the cache dirty, in which case the next Value() does the work
 * and raises StatChanged from within that read.
 */
#include "game/economy/stats/stat_base.h"

#include <algorithm>

namespace Kiln::EffectsSystem {

StatBase::StatBase(const StatBase& other)
    : modifiers(other.modifiers), _dirty(other._dirty), _currentValue(other._currentValue) {}

StatBase& StatBase::operator=(const StatBase& other) {
    modifiers = other.modifiers;
    _dirty = other._dirty;
    _currentValue = other._currentValue;
    // This object's own listeners stay connected through an assignment, so they have to be told;
    // StatChanged is not raised here.
    changed.Raise();
    return *this;
}

double StatBase::Value() {
    if (_dirty) Recalculate();
    return _currentValue;
}

void StatBase::Recalculate() {
    const double previous = _currentValue;
    _currentValue = StatCalculation();
    // Cleared before the events, so a listener that calls Value() gets the new number instead of
    // starting another recalculation.
    _dirty = false;
    changed.Raise();
    StatChanged.Invoke(previous, _currentValue);
}

double StatBase::StatCalculation() {
    // Every Fixed before every Multiplier: (base + sum) * product.
    std::sort(modifiers.begin(), modifiers.end(),
              [](const Modifier& a, const Modifier& b) { return a.type < b.type; });
    // Base 10 with Fixed 5 and Multipliers 2 and 1.5 gives (10 + 5) * 2 * 1.5 = 45, whatever order
    // they were added in.
    double value = BaseValue();
    for (const Modifier& modifier : modifiers)
        value = modifier.Apply(value);
    return value;
}

void StatBase::AddModifier(const Modifier& modifier, bool applyImmediate) {
    modifiers.push_back(modifier);
    if (applyImmediate)
        Recalculate();
    else
        MarkDirty();
    ModifierAdded.Invoke(modifier);
}

bool StatBase::RemoveModifier(const Modifier& modifier, bool applyImmediate) {
    auto it = std::find(modifiers.begin(), modifiers.end(), modifier);
    if (it == modifiers.end()) return false;
    const Modifier removed = *it; // the caller's modifier may live in the list
    modifiers.erase(it);
    if (applyImmediate)
        Recalculate();
    else
        MarkDirty();
    ModifierRemoved.Invoke(removed);
    return true;
}

void StatBase::UnlinkEvents() {
    StatChanged.Clear();
    ModifierAdded.Clear();
    ModifierRemoved.Clear();
}

} // namespace Kiln::EffectsSystem
