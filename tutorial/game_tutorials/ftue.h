#pragma once
#include <memory>
#include <string>

#include "engine/core/scene_singleton.h"
#include "tutorial/game_tutorials/tutorial_steps.h"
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

    // Called once at start-up with the authored configuration. `steps` (may be null: no step shows
    // anything) performs the visible part of each step and must outlive the controller's use of it.
    // A player whose saved game is older than the tutorial (`savedGameExists` with no tutorial state in
    // the store) starts as one who has finished it. The state is saved at once, so a later start knows
    // the player was new.
    void Initialize(Kiln::FTUE::FTUEConfig config, ITutorialSteps* steps = nullptr,
                    bool savedGameExists = false);
    void SaveData();

    // False until Initialize has run.
    bool Completed() const;
    void SetCompleted(bool completed);
    // Whether step handlers were bound at Initialize.
    bool HasSteps() const { return _steps != nullptr; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void RegisterSteps();
    // Every action of the configuration done and every flag of a finished tutorial set.
    void MarkFinished();

    ITutorialSteps* _steps = nullptr;
};
