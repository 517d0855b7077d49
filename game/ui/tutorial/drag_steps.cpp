// The two drag lessons: a truck onto a dock, and the booster mascot onto a dock.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/actors/truck_node.h"
#include "game/level/input/package_player.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/camera_control/camera_scroll_control.h"
#include "game/playfield/grid/action_manager.h"
#include "game/playfield/grid/action_node.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_visual.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/tutorial/tutorial_flags.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "tutorial/game_tutorials/onboarding_mascot.h"
#include "tutorial/game_tutorials/tutorial_names.h"

namespace {

engine::Log& StepLog() {
    return engine::Engine::Current().log();
}

// Where a drag onto the dock lands: the parking sign of the dock's current stage.
engine::Transform* DockIcon(std::size_t nodeIndex) {
    ActionManager* actions = Lazy::ActionManager();
    if (!actions) return nullptr;
    // The index counts the nodes of this one action type from 0, and a level may have fewer of
    // them than the lesson expects.
    const auto& nodes = actions->Nodes(ActionType::ForkliftEmployeeSupplyActionNode);
    if (nodeIndex >= nodes.size() || !nodes[nodeIndex]) return nullptr;
    auto* dock = dynamic_cast<GridObjectTruckSupply*>(nodes[nodeIndex]->gridObject);
    if (!dock) return nullptr;
    // Falls back in steps: the current visual's sign, then the dock's own sign, then the dock's
    // transform. Once the dock is found, a missing sign therefore does not stop the lesson.
    if (TruckSupplyVisual* visual = dock->CurrentVisual(); visual && visual->parkingImage)
        return visual->parkingImage.get();
    return dock->parkingImage ? dock->parkingImage.get() : dock->transform();
}

// Gives the arrival point of the front truck node, not a truck's own transform. A missing
// playfield, area or node gives null, which ShowDragHand reports as a missing start point.
engine::Transform* FirstTruckPlace() {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    TruckArea* area = playfield ? playfield->truckArea.get() : nullptr;
    if (!area || area->truckNodes.empty() || !area->truckNodes.front()) return nullptr;
    return area->truckNodes.front()->truckArriveTransform.get();
}

} // namespace

// Checks the start, the dock and the HUD before changing anything, so a false return leaves
// scrolling unlocked and no hand on screen. The callers subscribe only after true. The log counts
// docks from 1, so dockNode 0 is reported as pick-up 1.
bool GameTutorialSteps::ShowDragHand(std::string_view step, engine::Transform* start, std::size_t dockNode) {
    engine::Transform* target = DockIcon(dockNode);
    auto* hud = Lazy::mainHud.As<MainHud>();
    if (!start || !target || !hud) {
        StepLog().Warning("[FTUE] {0} can't run: the level has no {1}.", step,
                          !start    ? "start point"
                          : !target ? "loading dock with crate pick-up " + std::to_string(dockNode + 1)
                                    : "HUD");
        return false;
    }
    // Locked under the same owner that EndDrag unlocks with, and before the two positions are read
    // for the hand.
    CameraScrollControl::Get().LockScroll(TutorialFlags::Owner());
    hud->StartDragRoutine(start->position(), target->position());
    return true;
}

// Undoes ShowDragHand once the drag event has fired. The HUD is looked up again because it may not
// be the one that started the hand, or there may be none.
void GameTutorialSteps::EndDrag(std::string_view completedFlag) {
    CameraScrollControl::Get().UnlockScroll(TutorialFlags::Owner());
    if (auto* hud = Lazy::mainHud.As<MainHud>()) hud->StopDragRoutine();
    TutorialFlags::Set(completedFlag, true);
}

// A token of 0 means no subscription. The reference is tested too, so a token left from an input
// that is gone does not count as a waiting lesson and the step can start again.
bool GameTutorialSteps::TruckDragShown() const {
    return _assignedToken != 0 && _dragInput;
}

bool GameTutorialSteps::BoosterDragShown() const {
    return _mascotToken != 0 && _dragMascot;
}

void GameTutorialSteps::DragTutorial(const Kiln::FTUE::ScriptedAction&) {
    // The step may be authored to come back with each waiting truck until the drag is made; the hand
    // shown for an earlier truck stays.
    if (TruckDragShown()) return;
    // Looked up before the hand is shown: without an input there would be no event to end the
    // lesson, and scrolling would stay locked.
    auto* input = Lazy::packagePlayer.As<PackagePlayer>();
    if (!input) {
        StepLog().Warning("[FTUE] {0} can't run: the level has no player input.",
                          TutorialNames::DragTutorial);
        return;
    }
    if (!ShowDragHand(TutorialNames::DragTutorial, FirstTruckPlace(), 0)) return;
    if (_dragInput && _assignedToken) _dragInput->AssignedTruck.Unsubscribe(_assignedToken);
    _dragInput = input;
    // Any truck sent to any dock ends the lesson, not only the one the hand shows.
    _assignedToken = input->AssignedTruck.Subscribe([this](GridObjectTruckSupply*, Truck*) {
        // Makes the handler act once. The token is needed for the unsubscribe, so it is cleared
        // afterwards, and the lesson no longer counts as shown when EndDrag sets the flag.
        if (_dragInput) _dragInput->AssignedTruck.Unsubscribe(_assignedToken);
        _assignedToken = 0;
        _dragInput.reset();
        EndDrag(TutorialNames::DragCompleted);
    });
}

void GameTutorialSteps::DragBoosterTutorial(const Kiln::FTUE::ScriptedAction&) {
    IOnboardingMascot* mascot = ActiveOnboardingMascot::Get();
    if (!mascot) {
        StepLog().Info("[FTUE] {0}: no mascot is active, so there is nothing to drag yet.",
                       TutorialNames::DragBoosterTutorial);
        return;
    }
    if (BoosterDragShown()) return;
    // Node 1 is the second pick-up dock; the truck lesson uses node 0.
    if (!ShowDragHand(TutorialNames::DragBoosterTutorial, mascot->OnboardingTransform(), 1)) return;
    // A Ref holds a component, so the interface is cast across to one here. The handler and
    // StopListening cast it back to reach the event.
    _dragMascot = dynamic_cast<engine::Component*>(mascot);
    _mascotToken = mascot->OnboardingAssigned().Subscribe([this] {
        // Unsubscribed from the mascot it was given, which is the one raising this.
        if (auto* given = dynamic_cast<IOnboardingMascot*>(_dragMascot.get()))
            given->OnboardingAssigned().Unsubscribe(_mascotToken);
        _mascotToken = 0;
        _dragMascot.reset();
        EndDrag(TutorialNames::DragBoosterCompleted);
    });
}

// Ends both subscriptions without completing either lesson. The tokens and references are cleared
// only after they have served to unsubscribe, and calling it with nothing subscribed does nothing.
void GameTutorialSteps::StopListening() {
    if (_dragInput && _assignedToken) _dragInput->AssignedTruck.Unsubscribe(_assignedToken);
    if (auto* mascot = dynamic_cast<IOnboardingMascot*>(_dragMascot.get()); mascot && _mascotToken)
        mascot->OnboardingAssigned().Unsubscribe(_mascotToken);
    _assignedToken = _mascotToken = 0;
    _dragInput.reset();
    _dragMascot.reset();
}

// Both handlers capture a plain `this`, so they must be removed before the component goes, or a
// later drag would call into a destroyed object.
void GameTutorialSteps::OnDestroy() {
    StopListening();
}
