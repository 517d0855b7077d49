#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// A background scene load. It reaches progress 0.9 and holds there until allowSceneActivation is true.
struct AsyncOperation {
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<> completed;
};

// Scenes are built by code: each registered builder fills a fresh scene. Build indexes follow
// registration order.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    int Register(const std::string& name, Builder builder);
    int BuildIndexOf(const std::string& name) const;
    std::size_t sceneCountInBuildSettings() const { return builders_.size(); }
    const std::string& NameOfBuildIndex(int index) const {
        return builders_.at(static_cast<std::size_t>(index)).first;
    }

    // Loads at once; Single unloads every other loaded scene first (but the one that survives loads).
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(Scene* scene);
    bool UnloadScene(const std::string& name);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    std::size_t sceneCount() const { return loaded_.size(); }
    Scene* GetSceneAt(std::size_t index) const { return loaded_.at(index).get(); }
    // Every scene whose objects are live, the surviving scene included.
    std::vector<Scene*> AllScenes() const;
    Scene* dontDestroyOnLoadScene() const { return persistent_.get(); }
    // The scene new objects go to: the one being built, else the active one.
    Scene* creationScene() const { return building_ ? building_ : active_; }

    // Moves background loads along; called once per frame by the engine.
    void Update();
    void DestroyAll();

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    Scene* Build(const std::string& name, LoadSceneMode mode);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

} // namespace engine
