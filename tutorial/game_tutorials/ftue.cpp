#include "tutorial/game_tutorials/ftue.h"

void FTUE::Initialize(Kiln::FTUE::FTUEConfig config) {
    Manager = std::make_unique<Kiln::FTUE::FTUEManager>();
    Manager->Initialize(std::move(config));
    // No trackers: every action completes the moment it starts and its step handler runs right after.
    Manager->SetTrackerMap({});
    Manager->ActionStarted.Subscribe([this](const Kiln::FTUE::ActionEntry&) { SaveData(); });
    Manager->ActionCompleted.Subscribe([this](const Kiln::FTUE::ScriptedAction&) { SaveData(); });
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
