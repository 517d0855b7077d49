#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/component_list.h"
#include "engine/core/frame_stats.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/time/time.h"

namespace engine {

class Component;
class GameObject;
class Object;
class SceneManager;
class Clock;
class TweenManager;
class Input;
class PreferenceStore;
class Resources;
class Screen;
class Camera;
class Canvas;

// The running engine: owns the scenes and every engine service, and steps frames in one fixed order.
// One Engine is current at a time (tests make a fresh one per case); engine services reach it via Current().
class Engine {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::string contentDir;                 // folder that holds Resources/; empty = the shipped content
        std::unique_ptr<Clock> clock;           // empty = a virtual clock starting at 2026-01-01 00:00 UTC
        std::unique_ptr<PreferenceStore> prefs; // empty = in-memory store
        // Out of line, so callers need not see Clock or PreferenceStore.
        Options();
        ~Options();
        Options(Options&&) noexcept;
        Options& operator=(Options&&) noexcept;
    };
    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `unscaledDeltaSeconds` real time:
    // input -> Start/Update -> routines -> tweens -> LateUpdate -> end-of-frame routines -> destroys -> draw.
    void Step(double unscaledDeltaSeconds = 1.0 / 60.0);

    // Destroy is deferred to the end of the frame; destroying an object destroys its children too.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Moves a root object (and its children) into the scene that outlives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Application notifications, forwarded to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Objects of type T in the loaded scenes (active objects only unless includeInactive).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_.items())
            if (auto* t = ComponentCast<T>(c); t && Findable(c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_.items())
            if (auto* t = ComponentCast<T>(c); t && Findable(c, includeInactive)) out.push_back(t);
        return out;
    }

    Time& time() { return time_; }
    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Templates& templates() { return templates_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);

    // Every live camera in registration order (few), so the main-camera lookup need not scan all components.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Every live canvas in registration order, for the UI hit tests.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // What the last frame cost, system by system; measured only while enabled (the F3 overlay, benchmarks).
    void SetFrameStatsEnabled(bool enabled) { frameStatsEnabled_ = enabled; }
    bool frameStatsEnabled() const { return frameStatsEnabled_; }
    const FrameStats& frameStats() const { return frameStats_; }
    void ResetFrameStats() { frameStats_ = {}; }

    // The front end's draw call, last in the frame. Headless runs leave it empty.
    std::function<void()> onDraw;

    // Internal: component registration and activation bookkeeping used by GameObject.
    void Register(Component* component);
    void NotifyActivation(GameObject* root);
    void AwakeAndEnable(Component* component);
    void BeginBatch() { ++batchDepth_; }
    void EndBatch(GameObject* root);

private:
    static bool Findable(const Component* c, bool includeInactive);
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Unregister(Component* component);
    void CompactRegistry();
    void StepFrame(double unscaledDeltaSeconds);
    void StepFrameMeasured(double unscaledDeltaSeconds);

    Time time_;
    std::unique_ptr<Clock> clock_;
    Random random_;
    Log log_;
    Templates templates_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Resources> resources_;

    ComponentList components_{ComponentList::kRegistry};     // every live component
    ComponentList pendingStarts_{ComponentList::kStarts};    // with a per-frame hook, Start not run yet
    ComponentList updates_{ComponentList::kUpdates};         // that override Update
    ComponentList lateUpdates_{ComponentList::kLateUpdates}; // that override LateUpdate
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    bool frameStatsEnabled_ = false;
    FrameStats frameStats_;
    std::vector<std::weak_ptr<Object>> pendingDestroys_;
    std::vector<std::weak_ptr<Object>> pendingAwakes_; // components made inside a template or scene build
    int batchDepth_ = 0;
    Engine* previous_ = nullptr;
};

} // namespace engine
