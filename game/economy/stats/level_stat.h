#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/economy/stats/stat_base.h"

namespace Kiln::EffectsSystem {

// A stat whose base follows its level: a (level, value) table with linear interpolation, and above the
// table a formula over `level`, `lastLevel` and `lastValue` ("lastValue" when no formula is given).
class LevelStat : public StatBase {
public:
    struct Entry {
        int level = 0;
        double value = 0.0;
        friend bool operator==(const Entry&, const Entry&) = default;
        void ToJson(nlohmann::ordered_json& out) const;
        void FromJson(const nlohmann::ordered_json& in, const std::string& where);
    };

    LevelStat() = default;
    LevelStat(int maxLevel, std::vector<Entry> levels, std::string formula = {});

    double BaseValue() override;

    int Level() const { return _level; }
    // Refused (false, level kept) when above the maximum level; otherwise recalculates at once.
    bool SetLevel(int level);

    int MaxLevel() const { return _maxLevel; }
    const std::vector<Entry>& Levels() const { return _levels; }
    const std::string& Formula() const { return _formula; }

    double CalculateBaseValueForLevel(int level) const;

    // {"_maxLevel", "_levels", "_formula"}. Reading rejects a formula that does not parse.
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);

private:
    double EvaluateFormula() const;

    int _maxLevel = 0;
    std::vector<Entry> _levels;
    std::string _formula;
    double _currentBaseValue = 0.0;
    bool _dirtyBase = true;
    int _level = 0;
};

} // namespace Kiln::EffectsSystem
