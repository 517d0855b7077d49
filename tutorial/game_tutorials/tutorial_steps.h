#pragma once
#include "tutorial/scripted/scripted_action.h"

// The visible part of the game's six tutorial steps. They need the HUD, the player input, the playfield
// and the city map, which all live in the game above this layer; so the game implements this interface
// and hands it to the controller, which binds each step to its action id. Each takes the started action.
class ITutorialSteps {
public:
    virtual ~ITutorialSteps() = default;
    virtual void DragTutorial(const Kiln::FTUE::ScriptedAction& action) = 0;
    virtual void PrepareTutorial(const Kiln::FTUE::ScriptedAction& action) = 0;
    virtual void MilestoneTutorial(const Kiln::FTUE::ScriptedAction& action) = 0;
    virtual void GlobalUpgradesTutorial(const Kiln::FTUE::ScriptedAction& action) = 0;
    virtual void DragBoosterTutorial(const Kiln::FTUE::ScriptedAction& action) = 0;
    virtual void MapTutorial(const Kiln::FTUE::ScriptedAction& action) = 0;
};
