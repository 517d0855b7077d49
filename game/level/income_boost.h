#pragma once
#include <memory>
#include <string>
#include <vector>

class BoosterUpgrade;
namespace engine {
class Resources;
} // namespace engine

// The HUD's rewarded income boost: a playfield-wide booster of its own, not one of a level's boosters,
// authored once for every level.
namespace IncomeBoost {
inline constexpr const char* File = "Templates/Playfield/IncomeBoost";

// The authored booster; null (with the problem logged, naming the file and field) when the file is
// missing or can't be read, so the button simply offers nothing.
std::shared_ptr<BoosterUpgrade> Load(engine::Resources& resources);
// What is wrong with the authored file, for the content check; empty when it loads.
std::vector<std::string> Problems(engine::Resources& resources);
} // namespace IncomeBoost
