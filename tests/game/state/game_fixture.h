#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_manager.h"
#include "services/testing/recording_analytics_manager.h"
#include "test_playfield.h"

// One application run: a fresh engine (optionally over a given preference store) with the playfield scene
// registered and the analytics events recorded.
class GameRun {
public:
    explicit GameRun(std::unique_ptr<engine::PreferenceStore> prefs = nullptr)
        : engine(MakeOptions(std::move(prefs))) {
        TestPlayfield::ResetRecords();
        TestPlayfield::RegisterScene(engine);
        analyticsScope = std::make_unique<Kiln::Core::ScopedAnalyticsManager>(analytics);
    }

    // Creates the game manager (which starts loading the level) and runs the frames the load takes.
    GameManager* Start(GameManagerSettings settings = {}) {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>(std::move(settings));
        Run(12);
        return manager;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step();
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60.0) + 1); }

    engine::Engine engine;
    testing_support::RecordingAnalyticsManager analytics;
    std::unique_ptr<Kiln::Core::ScopedAnalyticsManager> analyticsScope;
    GameManager* manager = nullptr;

private:
    static engine::Engine::Options MakeOptions(std::unique_ptr<engine::PreferenceStore> prefs) {
        engine::Engine::Options options;
        options.prefs = std::move(prefs);
        return options;
    }
};
