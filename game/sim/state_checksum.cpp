/*
 * Folds game state into one 64-bit number, so two runs can be compared by a short text. Each Add
 * changes the running hash, so the order of the calls is part of the result.
 */
#include "game/sim/state_checksum.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/state/current_game.h"
#include "game/state/game_data_store.h"

void StateHasher::Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    Add(static_cast<std::int64_t>(bytes.size())); // so "ab"+"c" and "a"+"bc" differ
}

// Takes the low byte first by shifting, so the machine's byte order doesn't matter.
void StateHasher::Add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash_ ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
        hash_ *= 1099511628211ull;
    }
}

void StateHasher::AddCoordinate(float value) {
    // 1.0 and 1.0001 both become 1024, so tiny float differences vanish unless they straddle a
    // rounding edge.
    Add(static_cast<std::int64_t>(std::llround(static_cast<double>(value) * 1024.0)));
}

std::string StateHasher::Hex() const {
    return fmt::format("{:016x}", hash_);
}

std::string GameStateChecksum(engine::Engine& engine, const std::string& playfieldSceneName) {
    StateHasher hasher;
    engine::PreferenceStore& prefs = engine.prefs();
    // Reads the store, not the running game: the caller saves first, as Simulation::Checksum does.
    hasher.Add(prefs.GetString(GameDataStore::GameDataKey));
    hasher.Add(prefs.GetString(CurrentGame::MoneyKey));
    if (const engine::Scene* scene = engine.scenes().GetSceneByName(playfieldSceneName)) {
        for (const auto& object : scene->objects()) {
            // Objects already marked for destruction would otherwise still count.
            if (!object || object->destroyPending()) continue;
            hasher.Add(object->name());
            hasher.Add(static_cast<std::int64_t>(object->activeSelf()));
            const engine::Transform* t = object->transform();
            const glm::vec3 p = t->position();
            const glm::quat q = t->rotation();
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
                hasher.AddCoordinate(v);
        }
    }
    return hasher.Hex();
}
