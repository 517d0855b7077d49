/*
 * Holds the steps that only set tutorial flags, one immediately and one from a routine a frame
 * later.
 */
#include "game/ui/tutorial/tutorial_steps.h"

#include "game/ui/tutorial/tutorial_flags.h"
#include "tutorial/game_tutorials/tutorial_names.h"

void GameTutorialSteps::PrepareTutorial(const Kiln::FTUE::ScriptedAction&) {
    // Once the truck drag is recorded as done, a repeated run leaves both flags at their present
    // values.
    if (TutorialFlags::Get(TutorialNames::DragCompleted)) return;
    TutorialFlags::Set(TutorialNames::UpgradesDisabled, false);
    TutorialFlags::Set(TutorialNames::GlobalUpgradesEnabled, true);
}

void GameTutorialSteps::MilestoneTutorial(const Kiln::FTUE::ScriptedAction&) {
    StartRoutine(MilestoneRoutine());
}

engine::Routine GameTutorialSteps::MilestoneRoutine() {
    co_await engine::NextFrame();
    TutorialFlags::Set(TutorialNames::GlobalUpgradesEnabled, true);
}
