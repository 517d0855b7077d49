#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/stats/stat_base.h"

namespace Kiln::EffectsSystem {

struct StatEntry {
    std::string key;
    StatBase* stat = nullptr;
};

// The stats of one holder under the keys effects address them by, in the order the holder lists them.
class StatTable {
public:
    void Add(std::string_view key, StatBase& stat) { _entries.push_back({std::string(key), &stat}); }
    const std::vector<StatEntry>& entries() const { return _entries; }

private:
    std::vector<StatEntry> _entries;
};

} // namespace Kiln::EffectsSystem
