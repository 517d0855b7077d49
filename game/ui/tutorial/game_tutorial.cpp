/*
 * Connects the game manager's hooks to the tutorial: one hook starts the controller with its steps
 * component, the other passes highlight drops to the highlighter.
 */
#include "game/ui/tutorial/game_tutorial.h"

#include "engine/core/game_object.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/game_tutorials/ftue.h"

void GameTutorial::Initialize(Kiln::FTUE::FTUEConfig config, bool savedGameExists) {
    FTUE* ftue = FTUE::Instance();
    if (!ftue) return;
    // Reuses a steps component already on the controller's object, so a repeated start does not
    // add a second one with its own subscriptions.
    auto* steps = ftue->gameObject()->GetComponent<GameTutorialSteps>();
    if (!steps) steps = ftue->gameObject()->AddComponent<GameTutorialSteps>();
    ftue->Initialize(std::move(config), steps, savedGameExists);
}

void TutorialFocusHighlights::DropAllHighlights(bool useAnim) {
    using Kiln::FTUE::CanvasHighlighter;
    if (!CanvasHighlighter::IsAwakened || CanvasHighlighter::IsDestroyed) return;
    if (CanvasHighlighter* highlighter = CanvasHighlighter::Instance())
        highlighter->DropAllHightlights(useAnim);
}

void InstallGameTutorial() {
    // Static, so the pointer in the hook outlives this call; installing again stores the same
    // address.
    static GameTutorial tutorial;
    GameManagerHooks::gameTutorial = &tutorial;
}

void InstallTutorialFocusHighlights() {
    static TutorialFocusHighlights highlights;
    GameManagerHooks::focusHighlights = &highlights;
}
