/*
 * Follows a touch from press to release. FingerDown picks a truck or a movable, locks the camera
 * scroll and starts DrawingRoutine, which looks under the pointer each frame until it meets a
 * dock's drop zone; there it either binds the picked object to the dock and sends it along the
 * drawn points, or plays the refusal. FingerUp releases the scroll lock and clears the selection
 * whatever the outcome. playerState is shared between them: still Drawing at release means that no
 * dock was reached.
 */
#include "game/level/input/package_player.h"
#include "game/level/current_playfield.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/haptics.h"
#include "engine/presentation/line_renderer.h"
#include "game/actors/truck.h"
#include "game/level/input/dock_popup.h"
#include "game/level/input/playfield_clickable.h"
#include "game/level/offers/movable_object.h"
#include "game/level/packaging_playfield.h"
#include "game/level/playfield_sounds.h"
#include "game/level/sound_clips.h"
#include "game/level/tutorial_calls.h"
#include "game/playfield/camera_control/camera_scroll_control.h"
#include "game/playfield/path_drawing/line_drawer.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

constexpr const char* kHighlightParameter = "IsHighlighting";

// The first collider on `layer` under the pointer, seen from the main camera.
bool CastFromPointer(const char* layer, engine::RaycastHit& hit) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Engine::Current().input().pointerPosition());
    return engine::Physics::Raycast(ray, PackagePlayer::kCastDistance, engine::LayerMask::GetMask(layer),
                                    hit);
}

// Prefers the animator made for the highlight and falls back to the dock's own. The result can be
// null, which SetDockHighlights checks.
engine::Animator* HighlightAnimator(GridObjectTruckSupply& dock) {
    if (dock.truckAvailableHighlightAnimator) return dock.truckAvailableHighlightAnimator.get();
    return dock.gridObjectAnimator.get();
}

} // namespace

void PackagePlayer::Awake() {
    Lazy::packagePlayer.Set(this);
}

// The handlers capture this, so their tokens are kept for OnDestroy; left subscribed, they would
// call into a destroyed component.
void PackagePlayer::Start() {
    auto& input = engine::Engine::Current().input();
    _downToken = input.onFingerDown.Subscribe([this](const engine::Finger& f) { FingerDown(f); });
    _upToken = input.onFingerUp.Subscribe([this](const engine::Finger& f) { FingerUp(f); });
    _tapToken = input.onFingerTap.Subscribe([this](const engine::Finger& f) { FingerTap(f); });
    _subscribed = true;
    engine::GetHaptics().SetFallbackPreset(engine::HapticKind::LightImpact);
}

void PackagePlayer::OnDestroy() {
    if (!_subscribed) return;
    auto& input = engine::Engine::Current().input();
    input.onFingerDown.Unsubscribe(_downToken);
    input.onFingerUp.Unsubscribe(_upToken);
    input.onFingerTap.Unsubscribe(_tapToken);
    _subscribed = false;
    // A drag cut short by destruction gets no FingerUp any more, and the camera scroll would stay
    // locked.
    CameraScrollControl::Get().UnlockScroll(this);
}

// The start of a truck drag lights only the available docks, but clearing goes over all active
// ones: a dock that was available when it was lit may not be by then, and the narrower list would
// leave it glowing.
void PackagePlayer::SetDockHighlights(bool on, bool onlyFreeDocks) {
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    if (!playfield) return;
    for (GridObjectTruckSupply* dock :
         onlyFreeDocks ? playfield->GetAvailableTruckSupplyGridObjects() : playfield->ActiveDocks())
        if (engine::Animator* animator = HighlightAnimator(*dock)) animator->SetBool(kHighlightParameter, on);
}

// playerState is set before the routine starts, because the routine puts it back to Idle on
// reaching a dock. Set afterwards, it would overwrite that if the first step ran at once.
void PackagePlayer::StartDrawingRoutine() {
    playerState = PlayerState::Drawing;
    _drawingRoutine = StartRoutine(DrawingRoutine());
    if (lineDrawer) lineDrawer->StartDrawing();
}

void PackagePlayer::FingerDown(const engine::Finger& finger) {
    // A second finger must not replace the selection while a drag is on.
    if (playerState == PlayerState::Drawing || finger.IsOverGui()) return;
    engine::RaycastHit hit;
    if (CastFromPointer("TruckLayer", hit)) {
        Truck* truck = hit.gameObject()->GetComponentInParent<Truck>();
        // A TruckLayer hit that belongs to no truck ends the handler, so the movable check below
        // runs only when that layer was missed or gave a truck.
        if (!truck) return;
        if (truck->state == TruckState::WaitingForDraw) {
            CameraScrollControl::Get().LockScroll(this);
            selectedTruck = truck;
            truck->TruckScaleAnimation();
            SetDockHighlights(true, true);
            StartDrawingRoutine();
        }
    }
    if (CastFromPointer("MovableBooster", hit)) {
        auto* movable = hit.gameObject()->GetComponentInParent<MovableObject>();
        // DrawState() is 0 when the movable may be dragged; a Mascot, for instance, answers 1
        // until it has been claimed and has grown back at its start place.
        if (movable && movable->DrawState() == 0) {
            CameraScrollControl::Get().LockScroll(this);
            selectedMovableObject = movable;
            // A truck picked in the same touch keeps its drawing routine; the line restarts for the mascot.
            if (_drawingRoutine.running()) StopRoutine(_drawingRoutine);
            StartDrawingRoutine();
        }
    }
}

// Runs until the pointer meets a dock's drop zone or FingerUp stops it. Reaching a dock settles
// the drag at once, without waiting for the finger to lift.
engine::Routine PackagePlayer::DrawingRoutine() {
    auto& haptics = engine::GetHaptics();
    if (CurrentGame::vibrate()) haptics.Constant(0.5f, 0.1f, 10.0f);
    for (;;) {
        engine::RaycastHit hit;
        // Trucks and docks are both looked for on TruckLayer, so the tag is what tells a drop zone
        // from the other colliders there.
        if (CastFromPointer("TruckLayer", hit) && hit.gameObject()->CompareTag("DrawCollider")) {
            auto* dock = hit.gameObject()->GetComponentInParent<GridObjectTruckSupply>();
            if (dock) {
                if (lineDrawer) lineDrawer->EndDrawing();
                // Set before the outcome is known, so that a FingerUp during the refusal animation
                // below does not play the refusal a second time.
                playerState = PlayerState::Idle;
                haptics.Stop();
                if (selectedTruck) {
                    // Only a truck still waiting at its place is sent: one already on its way to a dock
                    // would be bound to two.
                    if (!dock->AssignedTruck() && dock->Purchased() &&
                        selectedTruck->state == TruckState::WaitingForDraw) {
                        selectedTruck->FreeAreaNode();
                        haptics.Success();
                        SetDockHighlights(false, false);
                        SetTruckMovementToSupplyGrid(dock);
                        haptics.Stop();
                        co_return;
                    }
                } else if (selectedMovableObject) {
                    // Trucks and movables are checked separately: a purchased dock that already
                    // has a truck can still take a movable.
                    if (!dock->AssignedMovable() && dock->Purchased()) {
                        haptics.Success();
                        SetMovableMovementToSupplyGrid(dock);
                        haptics.Stop();
                        co_return;
                    }
                }
                // Reached when the dock is taken or not purchased, when the truck no longer waits
                // for a path, or when nothing is selected any more.
                haptics.Failure();
                PlayfieldSounds::PlayOneShot(SoundClips::RefusedDrop);
                if (selectedTruck) SetDockHighlights(false, false);
                if (lineDrawer) co_await lineDrawer->DrawNegativeAnim();
                haptics.Stop();
                co_return;
            }
        }
        co_await engine::EndOfFrame();
    }
}

// Binds dock and truck to each other before the truck moves. The points are copied before
// SetDrawingWithEndPoint extends the drawing to the parking place, so the path handed to the truck
// does not depend on what that call does to pathPoints. Without a line drawer the path is empty.
void PackagePlayer::SetTruckMovementToSupplyGrid(GridObjectTruckSupply* dock) {
    Truck* truck = selectedTruck.get();
    if (!dock || !truck) return;
    dock->AssignTruck(truck);
    std::vector<glm::vec3> points = lineDrawer ? lineDrawer->pathPoints : std::vector<glm::vec3>{};
    truck->supplyGridObject = dock;
    if (lineDrawer)
        if (engine::Transform* parking = dock->truckTransform())
            lineDrawer->SetDrawingWithEndPoint(parking->position());
    truck->MoveAlongPath(std::move(points), lineDrawer ? lineDrawer->lineRenderer.get() : nullptr);
    // Raised last, so listeners find the truck already bound to the dock and told to move.
    AssignedTruck.Invoke(dock, truck);
}

// Takes the same steps as for a truck, but raises no event here: a Mascot raises its own
// MascotAssigned from MoveFinishedCallback.
void PackagePlayer::SetMovableMovementToSupplyGrid(GridObjectTruckSupply* dock) {
    MovableObject* movable = selectedMovableObject.get();
    if (!dock || !movable) return;
    dock->AssignMovable(movable);
    std::vector<glm::vec3> points = lineDrawer ? lineDrawer->pathPoints : std::vector<glm::vec3>{};
    movable->SetSupplyGridObject(dock);
    if (lineDrawer && dock->movableTransform)
        lineDrawer->SetDrawingWithEndPoint(dock->movableTransform->position());
    movable->MoveAlongPath(std::move(points), lineDrawer ? lineDrawer->lineRenderer.get() : nullptr);
}

// Turns null as soon as a dock settles the drag, although selectedTruck stays set until FingerUp.
const Truck* PackagePlayer::HeldTruck() const {
    return playerState == PlayerState::Drawing ? selectedTruck.get() : nullptr;
}

void PackagePlayer::FingerUp(const engine::Finger& /*finger*/) {
    CameraScrollControl::Get().UnlockScroll(this);
    // Has to be read before playerState is reset below, since it decides whether this release
    // counts as a refused drop.
    const bool missed = playerState == PlayerState::Drawing;
    if (missed && _drawingRoutine.running()) StopRoutine(_drawingRoutine);
    if (lineDrawer) lineDrawer->EndDrawing();
    engine::GetHaptics().Stop();
    if (missed) {
        // Let go short of every drop zone: refused as a drop on a full dock is, so the player sees and
        // hears that the drag did not count.
        engine::GetHaptics().Failure();
        PlayfieldSounds::PlayOneShot(SoundClips::RefusedDrop);
        if (lineDrawer) lineDrawer->StartRoutine(lineDrawer->DrawNegativeAnim());
    }
    SetDockHighlights(false, false);
    playerState = PlayerState::Idle;
    selectedTruck.reset();
    selectedMovableObject.reset();
}

void PackagePlayer::FingerTap(const engine::Finger& finger) {
    // The ripple and the click sound come before the checks, so a tap on the GUI or during a drag
    // still gets them.
    lastClickWave = glm::vec3(finger.screenPosition, 0.0f);
    ++clickWaveCount;
    PlayfieldSounds::PlayOneShot(clickSound);
    if (playerState == PlayerState::Drawing || finger.IsOverGui() ||
        TutorialCalls::Evaluate("upgrades_disabled"))
        return;
    engine::RaycastHit hit;
    if (CastFromPointer("TruckLayer", hit)) {
        if (!TutorialCalls::Evaluate("upgrade_indicator_clicked"))
            TutorialCalls::SetData("upgrade_indicator_clicked", true);
        auto* dock = hit.gameObject()->GetComponentInParent<GridObjectTruckSupply>();
        if (dock && !dock->Hidden()) DockPopup::Get().ShowPopup(nullptr, dock, dock->isLeft);
    }
    // Cast even when the tap also hit TruckLayer, so one tap can open a dock's popup and trigger a
    // booster object behind or before it.
    if (CastFromPointer("PlayfieldBooster", hit))
        if (auto* clickable = hit.gameObject()->GetComponentInParent<PlayfieldClickable>())
            clickable->Clicked();
}
