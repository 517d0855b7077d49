#pragma once
#include <memory>
#include <string>

#include "engine/core/scene_singleton.h"
#include "tutorial/scripted/ftue_manager.h"

// The game's tutorial controller: owns the tutorial engine, binds the game's steps to action ids and
// saves the tutorial state. The rest of the game talks to the tutorial through `Manager`.
class FTUE : public SceneSingleton<FTUE> {
public:
    static constexpr const char* CompletedVariable = "tutorial_completed";

    std::unique_ptr<Kiln::FTUE::FTUEManager> Manager; // made by Initialize

    // Names of the tutorial variables that record the boosters' free first use; authored values win.
    std::string parkingAssistantFreeGiven = "parking_free_given";
    std::string movableBoosterFreeGiven = "movable_free_given";

    // Called once at start-up with the authored configuration.
    void Initialize(Kiln::FTUE::FTUEConfig config);
    void SaveData();

    // False until Initialize has run.
    bool Completed() const;
    void SetCompleted(bool completed);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
