#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "tutorial/game_tutorials/tutorial_steps.h"

namespace engine {
class Transform;
} // namespace engine
class PackagePlayer;

// The game's six tutorial steps, on the HUD floor because they use the HUD (its drag hand, buttons and
// popups), the player input, the playfield and the city map. It sits on the tutorial controller's object,
// so it lives as long as the controller and its routines survive level loads.
class GameTutorialSteps : public engine::Component, public ITutorialSteps {
public:
    void DragTutorial(const Kiln::FTUE::ScriptedAction& action) override;
    void PrepareTutorial(const Kiln::FTUE::ScriptedAction& action) override;
    void MilestoneTutorial(const Kiln::FTUE::ScriptedAction& action) override;
    void GlobalUpgradesTutorial(const Kiln::FTUE::ScriptedAction& action) override;
    // Needs the active mascot (ActiveOnboardingMascot); with none the step logs and shows nothing.
    void DragBoosterTutorial(const Kiln::FTUE::ScriptedAction& action) override;
    void MapTutorial(const Kiln::FTUE::ScriptedAction& action) override;

    // A drag lesson is waiting for its drag: the truck's, the mascot's.
    bool TruckDragShown() const;
    bool BoosterDragShown() const;

    void OnDestroy() override;

private:
    // Locks scrolling and starts the HUD's drag hand from `start` to the icon of the dock that carries the
    // crate pick-up node `dockNode`; false (logged) when the level lacks either.
    bool ShowDragHand(std::string_view step, engine::Transform* start, std::size_t dockNode);
    // The drag has been made: scrolling comes back, the hand goes and the flag records it.
    void EndDrag(std::string_view completedFlag);
    void StopListening();

    engine::Routine MilestoneRoutine();
    engine::Routine GlobalUpgradesRoutine();
    engine::Routine MapRoutine();

    engine::Ref<PackagePlayer> _dragInput; // the input the truck drag lesson listens to
    std::uint64_t _assignedToken = 0;
    engine::Ref<engine::Component> _dragMascot; // the mascot the booster drag lesson listens to
    std::uint64_t _mascotToken = 0;
    engine::RoutineHandle _globalRoutine;
    engine::RoutineHandle _mapRoutine;
};
