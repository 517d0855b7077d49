#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/state/level_playfield.h"

// Stands in for the packaging playfield: registers itself at creation and records what it is asked.
class TestPlayfield : public engine::Component, public ILevelPlayfield {
public:
    static inline std::vector<LevelDataPtr> loadedLevels;
    static inline std::int64_t registeredFrame = -1;
    static inline std::int64_t loadFrame = -1;
    static inline int confettiCount = 0;

    static void ResetRecords() {
        loadedLevels.clear();
        registeredFrame = loadFrame = -1;
        confettiCount = 0;
    }
    // Registers the "Playfield" scene with one object carrying this component.
    static void RegisterScene(engine::Engine& engine, const std::string& name = "Playfield") {
        engine.scenes().Register(name, [](engine::Scene&) {
            engine::GameObject::Create("PackagingPlayfield")->AddComponent<TestPlayfield>();
        });
    }

    void Awake() override {
        Lazy::PlayField.Set(this);
        registeredFrame = engine::Engine::Current().time().frameCount;
    }
    // As the real playfield does, the level load reads the stored money.
    void LoadLevel(const LevelDataPtr& levelData) override {
        CurrentGame::LoadMoney();
        loadedLevels.push_back(levelData);
        loadFrame = engine::Engine::Current().time().frameCount;
    }
    void PlayConfetti() override { ++confettiCount; }
};
