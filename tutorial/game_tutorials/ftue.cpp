/*
 * Sets up the tutorial manager from a configuration, binds the game's step handlers to action ids
 * and saves the tutorial state when an action starts or completes, on pause and on quit.
 * Initialize must come first: until it has made Manager, saving does nothing and Completed answers
 * false. The callbacks capture this controller and the raw steps pointer, so both must stay alive
 * while the manager can call them.
 */
#include "tutorial/game_tutorials/ftue.h"

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "tutorial/game_tutorials/tutorial_names.h"

using Kiln::FTUE::ScriptedAction;

void FTUE::Initialize(Kiln::FTUE::FTUEConfig config, ITutorialSteps* steps, bool savedGameExists) {
    auto& engine = engine::Engine::Current();
    // Asked before the SaveData below puts state in the store; asked afterwards, it could no
    // longer tell an older saved game from one that already has tutorial progress.
    const bool hadState = engine.prefs().HasKey(Kiln::FTUE::FTUEManager::FTUEContextKey);
    Manager = std::make_unique<Kiln::FTUE::FTUEManager>();
    Manager->Initialize(std::move(config));
    // No trackers: every action completes the moment it starts and its step handler runs right after.
    Manager->SetTrackerMap({});
    _steps = steps;
    RegisterSteps();
    Manager->ActionStarted.Subscribe([this](const Kiln::FTUE::ActionEntry&) { SaveData(); });
    Manager->ActionCompleted.Subscribe([this](const ScriptedAction&) { SaveData(); });
    if (savedGameExists && !hadState) {
        engine.log().Info("[FTUE] The saved game is older than the tutorial: it starts as finished.");
        MarkFinished();
    }
    SaveData();
}

void FTUE::RegisterSteps() {
    if (!_steps) return;
    using Step = void (ITutorialSteps::*)(const ScriptedAction&);
    const std::pair<std::string_view, Step> bindings[] = {
        {TutorialNames::DragTutorial, &ITutorialSteps::DragTutorial},
        {TutorialNames::PrepareTutorial, &ITutorialSteps::PrepareTutorial},
        {TutorialNames::MilestoneTutorial, &ITutorialSteps::MilestoneTutorial},
        {TutorialNames::GlobalTutorial, &ITutorialSteps::GlobalUpgradesTutorial},
        {TutorialNames::DragBoosterTutorial, &ITutorialSteps::DragBoosterTutorial},
        {TutorialNames::MapTutorial, &ITutorialSteps::MapTutorial},
    };
    // The handlers copy both pointers because the table is a local that is gone once this method
    // returns.
    for (const auto& binding : bindings)
        Manager->RegisterAction(std::string(binding.first),
                                [steps = _steps, step = binding.second](const ScriptedAction& action) {
                                    (steps->*step)(action);
                                });
}

void FTUE::MarkFinished() {
    for (const auto& action : Manager->Config().Actions())
        Manager->SetData(action->ActionId(), true);
    for (std::string_view flag : TutorialNames::FinishedFlags)
        Manager->SetData(std::string(flag), true);
    // Must come last: the configuration may hold an action with this id, which the first loop
    // would have set to true.
    Manager->SetData(std::string(TutorialNames::UpgradesDisabled), false);
}

void FTUE::SaveData() {
    if (Manager) Manager->SaveData();
}

bool FTUE::Completed() const {
    return Manager && Manager->EvaluateBoolean(CompletedVariable);
}

void FTUE::SetCompleted(bool completed) {
    if (Manager) Manager->SetData(CompletedVariable, completed);
}

void FTUE::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void FTUE::OnApplicationQuit() {
    SaveData();
}
