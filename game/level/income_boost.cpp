/*
 * Reads the authored booster through one shared reader, which either returns a checked booster or
 * fills in a problem text. Load logs that text and returns null, while Problems hands it back
 * without logging, so the game and the content check judge the file by the same rules.
 */
#include "game/level/income_boost.h"

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/resources/resources.h"
#include "game/economy/boosters/booster_upgrade.h"

namespace IncomeBoost {
namespace {

std::shared_ptr<BoosterUpgrade> Read(engine::Resources& resources, std::string& problem) {
    try {
        const auto json = resources.LoadJson(File);
        if (!json) {
            problem = std::string(File) + ": missing";
            return nullptr;
        }
        auto booster = std::make_shared<BoosterUpgrade>();
        booster->FromJson(*json, File);
        if (booster->Id().empty()) {
            problem = std::string(File) + ": _id: expected a booster id";
            return nullptr;
        }
        // Negated rather than written as <= 0, so that a NaN duration is refused too.
        if (!(booster->duration > 0.0)) {
            problem = std::string(File) + ": duration: expected a number above 0";
            return nullptr;
        }
        return booster;
    } catch (const engine::json::JsonError& error) {
        // Only a JsonError becomes a problem text; other exceptions pass on to the caller.
        problem = error.what();
        return nullptr;
    }
}

} // namespace

std::shared_ptr<BoosterUpgrade> Load(engine::Resources& resources) {
    std::string problem;
    auto booster = Read(resources, problem);
    if (!booster) engine::Engine::Current().log().Error("{0}", problem);
    return booster;
}

std::vector<std::string> Problems(engine::Resources& resources) {
    std::string problem;
    if (Read(resources, problem)) return {};
    return {problem};
}

} // namespace IncomeBoost
