#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/items/animation_curve.h"

// The loader scene's component: plays the logo splash while the game scene loads behind it, held back,
// and lets it in once the splash has played and remote configuration is ready, or at the latest
// `TimeoutSeconds` after the splash began; the splash then fades out over the game.
class AppLoader : public engine::Component {
public:
    static constexpr double TimeoutSeconds = 5.0;
    static constexpr int GameSceneBuildIndex = 1;
    static constexpr float FadeDelaySeconds = 0.5f;

    engine::Ref<engine::Image> _logo;
    engine::Ref<engine::CanvasGroup> _splashCanvas;
    Kiln::Idle::ItemVisualization::AnimationCurve _alphaCurve;
    Kiln::Idle::ItemVisualization::AnimationCurve _scaleCurve;
    float _scaleAmount = 0.2f;
    float _splashDuration = 2.0f;          // seconds
    float _sceneTransitionDuration = 0.4f; // seconds

    void Start() override;
    void OnDestroy() override { Unsubscribe(); }

    bool remoteInitialized() const { return _remoteInitialized; }
    const std::shared_ptr<engine::AsyncOperation>& sceneLoadOp() const { return _sceneLoadOp; }

private:
    void OnModuleInitialized();
    void Unsubscribe();
    void LoadScene();
    engine::Routine TimeoutRoutine(double timeout);

    engine::RoutineHandle _timeoutRoutine;
    bool _remoteInitialized = false;
    bool _subscribed = false;
    std::uint64_t _initializedToken = 0;
    std::shared_ptr<engine::AsyncOperation> _sceneLoadOp;
};
