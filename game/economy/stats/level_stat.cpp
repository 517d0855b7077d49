/*
 * Computes a stat's base value from its level, by table lookup, interpolation or a formula, and
 * caches it. Two caches are stacked: _dirtyBase guards the base value here, and StatBase's own
 * dirty flag guards the value after modifiers. A change of level or definition therefore has to
 * mark the base stale before it recalculates or marks the stat dirty, or the modifiers would be
 * applied to the old base.
 */
#include "game/economy/stats/level_stat.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/expression/expression.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::EffectsSystem {
namespace {

// One variable context shared by every level stat.
engine::ExpressionContext& FormulaContext() {
    static engine::ExpressionContext context;
    return context;
}

double Lerp(double a, double b, double t) {
    return (b - a) * t + a;
}

} // namespace

LevelStat::LevelStat(int maxLevel, std::vector<Entry> levels, std::string formula)
    : _maxLevel(maxLevel), _levels(std::move(levels)), _formula(std::move(formula)) {}

double LevelStat::BaseValue() {
    if (_dirtyBase) {
        _currentBaseValue = CalculateBaseValueForLevel(_level);
        _dirtyBase = false;
    }
    return _currentBaseValue;
}

bool LevelStat::SetLevel(int level) {
    // A negative level passes this check, and setting the current level again still recalculates
    // and raises the events.
    if (level > _maxLevel) return false;
    _level = level;
    _dirtyBase = true;
    Recalculate();
    return true;
}

double LevelStat::CalculateBaseValueForLevel(int level) const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int clamped = std::clamp(level, 0, std::max(_maxLevel, 0));
    // The fraction uses the level as asked, not the clamped one.
    const double asked = level;
    // Entries must be in ascending level order, because the first one at or above the level ends
    // the search. With (1, 10) and (5, 50) and a high enough maximum, level 3 gives (3 - 1) / (5 -
    // 1) = 0.5, so 30.
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        const Entry& entry = _levels[i];
        if (clamped == entry.level) return entry.value;
        if (clamped < entry.level) {
            // Below the first entry the line starts from value 0 at level 0: a first entry (4, 20)
            // gives 10 at level 2.
            if (i == 0) return Lerp(0.0, entry.value, asked / entry.level);
            const Entry& before = _levels[i - 1];
            return Lerp(before.value, entry.value, (asked - before.level) / (entry.level - before.level));
        }
    }
    return EvaluateFormula();
}

double LevelStat::EvaluateFormula() const {
    const double lastLevel = _levels.empty() ? 0.0 : _levels.back().level;
    const double lastValue = _levels.empty() ? 0.0 : _levels.back().value;
    engine::ExpressionContext& context = FormulaContext();
    // The context is shared between stats, so all three variables are set anew before each
    // evaluation.
    context.Set("level", static_cast<double>(_level));
    context.Set("lastLevel", lastLevel);
    context.Set("lastValue", lastValue);
    try {
        return engine::Expression::Parse(_formula.empty() ? "lastValue" : _formula).EvaluateNumber(context);
    } catch (const engine::ExpressionError& error) {
        // Formulas from files are checked when read; one set in code falls back to the table's end.
        if (engine::Engine::HasCurrent())
            engine::Engine::Current().log().Error("[EFFECT] Level stat formula \"{0}\" failed: {1}", _formula,
                                                  error.what());
        return lastValue;
    }
}

void LevelStat::Entry::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "level", level);
    engine::json::Write(out, "value", value);
}

void LevelStat::Entry::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "level", level, where);
    engine::json::Read(in, "value", value, where);
}

void LevelStat::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "_maxLevel", _maxLevel);
    engine::json::Write(out, "_levels", _levels);
    engine::json::Write(out, "_formula", _formula);
}

void LevelStat::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "_maxLevel", _maxLevel, where);
    engine::json::Read(in, "_levels", _levels, where);
    // Parsing a local copy first means a rejected formula never replaces the current one.
    std::string formula = _formula;
    engine::json::Read(in, "_formula", formula, where);
    if (!formula.empty()) {
        try {
            (void)engine::Expression::Parse(formula);
        } catch (const engine::ExpressionError& error) {
            throw engine::json::JsonError(engine::json::Field(where, "_formula") + ": " + error.what());
        }
    }
    _formula = std::move(formula);
    _dirtyBase = true;
    MarkDirty();
}

} // namespace Kiln::EffectsSystem
