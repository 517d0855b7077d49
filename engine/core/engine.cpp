/*
 * Builds the engine's services, steps frames and runs the lifecycle of components and objects.
 * Register sorts a component into the lists that RunUpdates and RunLateUpdates walk, and
 * AwakeAndEnable calls its first hooks, or queues it while a batch is open. Destroy marks and
 * queues; FlushDestroys later runs the closing hooks, unregisters and releases. The passes go by
 * index over lists whose removed entries turn null, so hooks may add or remove components midway,
 * and the lists are compacted after the passes.
 */
#include "engine/core/engine.h"

#include <chrono>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Options::Options() = default;
Engine::Options::~Options() = default;
Engine::Options::Options(Options&&) noexcept = default;
Engine::Options& Engine::Options::operator=(Options&&) noexcept = default;

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : random_(options.seed), routines_(time_, log_) {
    // Engines nest: the destructor makes this earlier one current again, so they must be destroyed
    // in reverse order of creation.
    previous_ = current;
    // Set before the services below are built, so code that runs during their construction finds
    // this engine through Current().
    current = this;
    RunStaticResets();
    clock_ = options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>();
    prefs_ = options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPreferenceStore>();
    resources_ = std::make_unique<Resources>(options.contentDir.empty() ? std::string(CRATEWORKS_CONTENT_DIR)
                                                                        : options.contentDir);
    scenes_ = std::make_unique<SceneManager>(*this);
    tweens_ = std::make_unique<TweenManager>();
    input_ = std::make_unique<Input>();
    screen_ = std::make_unique<Screen>();
}

Engine::~Engine() {
    scenes_->DestroyAll();
    // Hooks run here while the services still exist and this engine is still current; both are
    // given up further down.
    FlushDestroys();
    routines_.StopEverything();
    tweens_.reset();
    scenes_.reset();
    current = previous_;
}

Engine& Engine::Current() {
    // Needs a live engine, as current is null without one; HasCurrent() tells.
    return *current;
}
bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

void Engine::Step(double unscaledDeltaSeconds) {
    if (frameStatsEnabled_)
        StepFrameMeasured(unscaledDeltaSeconds);
    else
        StepFrame(unscaledDeltaSeconds);
}

void Engine::StepFrame(double unscaledDeltaSeconds) {
    clock_->Advance(unscaledDeltaSeconds);
    time_.Advance(unscaledDeltaSeconds);
    input_->BeginFrame();
    scenes_->Update();
    RunUpdates();
    routines_.ResumeFrame();
    tweens_->Update(time_);
    RunLateUpdates();
    routines_.ResumeEndOfFrame();
    // Comes before onDraw, so what was destroyed this frame is already unregistered when the
    // picture is drawn.
    FlushDestroys();
    if (onDraw) onDraw();
}

// The same frame as StepFrame, with the wall time of each system taken down.
void Engine::StepFrameMeasured(double unscaledDeltaSeconds) {
    using WallClock = std::chrono::steady_clock;
    FrameCost cost;
    auto mark = WallClock::now();
    // Stores the time since the last mark and moves the mark, so the laps follow each other
    // without gaps.
    const auto lap = [&mark](std::int64_t& into) {
        const auto now = WallClock::now();
        into = std::chrono::duration_cast<std::chrono::nanoseconds>(now - mark).count();
        mark = now;
    };
    clock_->Advance(unscaledDeltaSeconds);
    time_.Advance(unscaledDeltaSeconds);
    input_->BeginFrame();
    scenes_->Update();
    // Takes in the clock, time and scene updates above as well as the input.
    lap(cost.input);
    RunUpdates();
    lap(cost.updates);
    routines_.ResumeFrame();
    lap(cost.routines);
    tweens_->Update(time_);
    lap(cost.tweens);
    RunLateUpdates();
    lap(cost.lateUpdates);
    routines_.ResumeEndOfFrame();
    lap(cost.endOfFrame);
    FlushDestroys();
    lap(cost.destroys);
    if (onDraw) onDraw();
    lap(cost.draw);
    frameStats_.last = cost;
    frameStats_.total += cost;
    ++frameStats_.frames;
}

// The null test covers the holes in components_; a component waiting for its destroy isn't found
// even with includeInactive.
bool Engine::Findable(const Component* c, bool includeInactive) {
    if (!c || c->destroyPending() || !c->gameObject()) return false;
    return includeInactive || c->gameObject()->activeInHierarchy();
}

void Engine::Register(Component* component) {
    components_.Add(component);
    // A component with just Update or LateUpdate is listed here too, since both passes skip it
    // until started_ is set.
    if (component->frameHooks_ != 0) pendingStarts_.Add(component);
    if (component->frameHooks_ & kFrameHookUpdate) updates_.Add(component);
    if (component->frameHooks_ & kFrameHookLateUpdate) lateUpdates_.Add(component);
    if (auto* camera = ComponentCast<Camera>(component)) cameras_.push_back(camera);
    if (auto* canvas = ComponentCast<Canvas>(component)) canvases_.push_back(canvas);
}

void Engine::Unregister(Component* component) {
    components_.Remove(component);
    pendingStarts_.Remove(component);
    updates_.Remove(component);
    lateUpdates_.Remove(component);
    if (auto* camera = ComponentCast<Camera>(component)) std::erase(cameras_, camera);
    if (auto* canvas = ComponentCast<Canvas>(component)) std::erase(canvases_, canvas);
}

void Engine::CompactRegistry() {
    components_.Compact();
    pendingStarts_.Compact();
    updates_.Compact();
    lateUpdates_.Compact();
}

void Engine::AwakeAndEnable(Component* c) {
    if (batchDepth_ > 0) {
        // Held weakly, so a component freed before the batch ends is simply passed over.
        pendingAwakes_.push_back(c->weak_from_this());
        return;
    }
    if (c->destroyPending() || !c->gameObject_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked again because Awake may have disabled, deactivated or destroyed the component.
    if (c->enabled_ && !c->enableReported_ && !c->destroyPending() && c->gameObject_->activeInHierarchy()) {
        c->enableReported_ = true;
        c->OnEnable();
    }
}

void Engine::EndBatch(GameObject*) {
    // Batches nest: at depth 2 the inner end leaves 1 and returns, and the outer one reaches 0 and
    // runs the queue.
    if (--batchDepth_ > 0) return;
    // Taken out first, as an Awake may open a batch of its own and fill pendingAwakes_ again.
    auto pending = std::move(pendingAwakes_);
    pendingAwakes_.clear();
    for (auto& weak : pending)
        if (auto obj = weak.lock()) AwakeAndEnable(static_cast<Component*>(obj.get()));
}

void Engine::NotifyActivation(GameObject* go) {
    const std::size_t count = go->components_.size();
    // The fixed count leaves out components that a hook adds; the second test covers hooks that
    // remove some.
    for (std::size_t i = 0; i < count && i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (go->activeInHierarchy_) {
            AwakeAndEnable(c);
        } else {
            if (c->enableReported_) {
                c->enableReported_ = false;
                c->OnDisable();
            }
            routines_.StopAll(c); // routines end when their object is deactivated
        }
    }
}

void Engine::RunUpdates() {
    // Both passes cover the components registered before the frame's updates began: one made during a
    // Start or an Update starts and updates from the next frame on.
    const std::size_t startCount = pendingStarts_.size();
    const std::size_t updateCount = updates_.size();
    bool anyStarted = false;
    for (std::size_t i = 0; i < startCount; ++i) {
        Component* c = pendingStarts_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            anyStarted = true;
            c->Start();
        }
    }
    // Started entries leave the list; disabled or inactive ones stay and are tried again next
    // frame.
    if (anyStarted) pendingStarts_.RemoveIf([](const Component* c) { return c->started_; });
    for (std::size_t i = 0; i < updateCount; ++i) {
        Component* c = updates_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void Engine::RunLateUpdates() {
    // Components registered during Update fall inside this count, but their started_ is still
    // false, so they are skipped.
    const std::size_t count = lateUpdates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdates_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void Engine::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroys_.push_back(object->weak_from_this());
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Components are marked but not queued, since they go with their object; children are
        // queued by the recursion below.
        for (auto& c : go->components_)
            c->destroyPending_ = true;
        for (Transform* child : go->transform()->children())
            Destroy(child->gameObject());
    }
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    // Unlike Destroy, this goes ahead when the object is already queued; the leftover queue entry
    // then finds it expired or already detached and does nothing.
    object->destroyPending_ = true;
    DestroyNow(object);
}

void Engine::FlushDestroys() {
    // OnDestroy may ask for more destroys; they happen in this same pass.
    while (!pendingDestroys_.empty()) {
        // Moved out so that hooks can queue more destroys without disturbing the batch being
        // walked.
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& weak : batch)
            if (auto obj = weak.lock()) DestroyNow(obj.get());
    }
    CompactRegistry();
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || dynamic_cast<Transform*>(c)) return; // a transform lives and dies with its object
    // Erasing from components_ may drop the last other owner, and c is still written to after
    // that.
    std::shared_ptr<Object> keep = c->shared_from_this();
    c->destroyPending_ = true;
    if (c->enableReported_) {
        c->enableReported_ = false;
        c->OnDisable();
    }
    routines_.StopAll(c);
    if (c->awoken_) c->OnDestroy();
    Unregister(c);
    std::erase_if(go->components_, [c](auto& p) { return p.get() == c; });
    c->gameObject_ = nullptr;
}

void Engine::DestroyGameObjectNow(GameObject* go) {
    // A null scene_ marks an object already destroyed, such as a child that was queued itself but
    // went with its parent.
    if (!go->scene_) return;
    std::shared_ptr<Object> keep = go->shared_from_this();
    go->destroyPending_ = true;
    for (auto& c : go->components_)
        c->destroyPending_ = true;
    const std::size_t count = go->components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = go->components_[i].get();
        if (c->enableReported_) {
            c->enableReported_ = false;
            c->OnDisable();
        }
        routines_.StopAll(c);
        if (c->awoken_) c->OnDestroy();
    }
    // Copied, because each child erases itself from this object's children_ as it goes.
    auto children = go->transform()->children();
    for (Transform* child : children)
        DestroyGameObjectNow(child->gameObject());
    if (Transform* parent = go->transform()->parent()) std::erase(parent->children_, go->transform());
    go->transform()->parent_ = nullptr;
    // Must come before components_.clear(), as the engine's lists hold plain pointers.
    for (auto& c : go->components_)
        Unregister(c.get());
    Scene* scene = go->scene_;
    go->scene_ = nullptr;
    auto owned = scene->Release(go);
    go->components_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    // Climbs to the top, so passing a child moves the whole tree it belongs to.
    while (root->parentObject())
        root = root->parentObject();
    scenes_->dontDestroyOnLoadScene()->Adopt(root);
}

void Engine::SendApplicationPause(bool paused) {
    // The size is read anew each round, so a component added by a handler is notified too, unlike
    // in RunUpdates.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && Findable(c, false)) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && Findable(c, false)) c->OnApplicationFocus(focused);
}

void Engine::SendApplicationQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && Findable(c, false)) c->OnApplicationQuit();
}

} // namespace engine
