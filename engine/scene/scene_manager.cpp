/*
 * Keeps a table of named builders and the list of scenes made from them. Immediate loads go
 * straight to Build, while asynchronous ones queue an operation that Update later hands to Build.
 * The active scene is one from the loaded list, and unloading it passes the role to the first that
 * remains. The persistent scene is held outside that list, so a Single load leaves it alone.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    // An empty scene is active from the start, so objects can be made before any scene is loaded.
    loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
    // Set by hand since no builder runs here. Assigning active_ directly raises no
    // activeSceneChanged.
    loaded_.back()->loaded_ = true;
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

int SceneManager::Register(const std::string& name, Builder builder) {
    builders_.emplace_back(name, std::move(builder));
    return static_cast<int>(builders_.size()) - 1;
}

// The first match wins when a name was registered twice; -1 means unregistered.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < builders_.size(); ++i)
        if (builders_[i].first == name) return static_cast<int>(i);
    return -1;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= builders_.size()) {
        engine_.log().Error("Scene with build index {0} couldn't be loaded: it is not registered",
                            buildIndex);
        return nullptr;
    }
    return LoadScene(builders_[static_cast<std::size_t>(buildIndex)].first, mode);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (BuildIndexOf(name) < 0) {
        engine_.log().Error("Scene '{0}' couldn't be loaded: it is not registered", name);
        return nullptr;
    }
    return Build(name, mode);
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Copied because UnloadScene erases from loaded_. With A (active) and B loaded, unloading
        // A makes B active, and unloading B then leaves no active scene.
        std::vector<Scene*> old;
        for (auto& s : loaded_)
            old.push_back(s.get());
        for (Scene* s : old)
            UnloadScene(s);
    }
    const int index = BuildIndexOf(name);
    loaded_.push_back(std::make_unique<Scene>(name, index));
    Scene* scene = loaded_.back().get();
    // Saved and restored so that a builder which loads another scene gets its own scene back as
    // the one being built.
    Scene* previousBuilding = building_;
    building_ = scene;
    engine_.BeginBatch();
    builders_[static_cast<std::size_t>(index)].second(*scene);
    building_ = previousBuilding;
    // Must come before SetActiveScene, which refuses a scene that isn't loaded.
    scene->loaded_ = true;
    if (mode == LoadSceneMode::Single || !active_) SetActiveScene(scene);
    engine_.EndBatch(nullptr);
    sceneLoaded.Invoke(scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (BuildIndexOf(name) < 0) {
        engine_.log().Error("Scene '{0}' couldn't be loaded: it is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->mode = mode;
    pending_.push_back(op);
    return op;
}

void SceneManager::Update() {
    // A copy, since the loop erases from pending_ and callbacks may queue more loads. An operation
    // raised to 0.9 in one call is built in the next at the earliest.
    auto pending = pending_;
    for (auto& op : pending) {
        if (op->progress < 0.9f) {
            op->progress = 0.9f; // loading takes one frame; activation waits for permission
            continue;
        }
        if (!op->allowSceneActivation) continue;
        // Taken off the queue before Build, so code run by the load can't find it pending.
        std::erase(pending_, op);
        Build(op->sceneName, op->mode);
        op->progress = 1.0f;
        op->isDone = true;
        op->completed.Invoke();
    }
}

bool SceneManager::UnloadScene(const std::string& name) {
    return UnloadScene(GetSceneByName(name));
}

bool SceneManager::UnloadScene(Scene* scene) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == scene; });
    if (!scene || it == loaded_.end()) return false;
    for (GameObject* root : scene->GetRootGameObjects())
        engine_.DestroyImmediate(root);
    // Keeps the scene alive after it leaves the list, so sceneUnloaded listeners still get a valid
    // pointer; it is freed on return.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    owned->loaded_ = false;
    if (active_ == scene) {
        active_ = nullptr;
        if (!loaded_.empty()) SetActiveScene(loaded_.front().get());
    }
    sceneUnloaded.Invoke(owned.get());
    return true;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == persistent_.get()) return false;
    Scene* previous = active_;
    active_ = scene;
    if (previous != scene) activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : loaded_)
        out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

// Empties the scenes but keeps them listed; the persistent scene's objects go last.
void SceneManager::DestroyAll() {
    for (Scene* s : AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            engine_.DestroyImmediate(root);
}

} // namespace engine
