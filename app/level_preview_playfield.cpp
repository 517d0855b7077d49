/*
 * Shows a level's layout under a top-down camera without running its gameplay. Awake publishes the
 * playfield through Lazy, and LoadLevel builds the grid and its objects, frames them with
 * FrameLevel and adds the preview HUD. RegisterLevelPreviewScene ties this to a scene name, so
 * that loading the scene creates the playfield.
 */
#include "app/level_preview_playfield.h"

#include "app/preview_hud.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/follow_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_manager.h"
#include "game/playfield/camera_control/camera_rig.h"
#include "game/playfield/camera_control/grid_editor_controller.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"

void LevelPreviewPlayfield::Awake() {
    PlayField::Awake();
    Lazy::PlayField.Set(this);
}

void LevelPreviewPlayfield::LoadLevel(const LevelDataPtr& levelData) {
    if (!levelData) return;
    CurrentGame::LoadMoney();
    currentLevelData = levelData;
    // The order matters: FrameLevel asks for the world position of cell (0, 0), so the playfield
    // is placed and its grid made first.
    SetPlayFieldPos(*levelData);
    CreateGridsForPathFinding(*levelData, false);
    AddGridObjects(*levelData);
    FrameLevel(*levelData);
    CreatePreviewHud();
}

void LevelPreviewPlayfield::FrameLevel(const LevelData& levelData) {
    CameraRigSettings settings;
    const auto* packaging = levelData.Packaging();
    // A level without packaging data, or with a size of 0, keeps the rig's default size.
    if (packaging && packaging->camSize > 0.0f) settings.orthographicSize = packaging->camSize;
    // Straight down, the whole width must fit the portrait view (with half a cell to spare each side).
    const engine::Screen& screen = engine::Engine::Current().screen();
    // A screen without height would divide by zero, so it counts as square.
    const float aspect =
        screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    const float halfWidth = (static_cast<float>(levelData.width) * 0.5f + 0.5f) * xGridSize;
    // The orthographic size is half the view's height, so half the width is divided by the aspect.
    // Ten cells of width 1 give 5.5; at 1080x1920 (0.5625) the size must be at least about 9.78.
    settings.orthographicSize = std::max(settings.orthographicSize, halfWidth / aspect);
    _cameraControl = CreateCameraRig(settings);
    Lazy::mainCamera.Set(_cameraControl->MainRenderCamera());
    Lazy::mainCameraTransform.Set(_cameraControl->MainRenderCamera()->transform());

    // The follow target's depth 0 shows the grid's near edge at the bottom of the view; the far limit
    // shows its far edge (the road) at the top.
    const float bottom = GetGridWorldPosition(0, 0).z - yGridSize * 0.5f;
    const float depth = static_cast<float>(levelData.height) * yGridSize;
    // The view's centre sits one half-height above the grid's near edge, which puts that edge at
    // the bottom when the target is at 0.
    _cameraControl->VCam()->offset = {0.0f, 0.0f, bottom + settings.orthographicSize};
    _cameraControl->cameraMinZ = 0.0f;
    // A depth of 30 and a size of 10 give a limit of 10, where the view covers 10 to 30. A level
    // shorter than the view gives 0, so there is nothing to scroll.
    _cameraControl->cameraMaxZ = std::max(0.0f, depth - 2.0f * settings.orthographicSize);
    _cameraControl->cameraFollow()->SetPosition({0.0f, 0.0f, _cameraControl->cameraMaxZ});
    // The camera starts at the far limit at once instead of gliding there from its old place.
    _cameraControl->VCam()->SnapToTarget();
}

void LevelPreviewPlayfield::PlayConfetti() {
    engine::Engine::Current().log().Info("[LEVEL] Level finished (no confetti in this build)");
}

void RegisterLevelPreviewScene(const std::string& sceneName) {
    engine::Engine::Current().scenes().Register(sceneName, [](engine::Scene&) {
        engine::GameObject::Create("PackagingPlayfield")->AddComponent<LevelPreviewPlayfield>();
    });
}
