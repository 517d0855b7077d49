#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/state/level_data.h"

// Brings in the playfield scene for a level: unloads the previous one, loads the scene additively,
// waits for the playfield to register itself and hands it the level.
class LevelLoader : public engine::Component {
public:
    explicit LevelLoader(std::string playfieldSceneName_ = "Playfield")
        : playfieldSceneName(std::move(playfieldSceneName_)) {}

    std::string playfieldSceneName; // authored

    // Starts a load unless one is running (then the call does nothing and returns false). `callback`
    // runs once the playfield has loaded the level.
    bool Load(LevelDataPtr levelData, std::function<void()> callback);
    bool loading() const { return _loading; }

private:
    engine::Routine LoadRoutine(LevelDataPtr levelData, std::function<void()> callback);
    bool _loading = false;
};
