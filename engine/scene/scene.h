#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its objects (roots and children alike).
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    void Add(std::shared_ptr<GameObject> object);
    // Moves the object and its children into this scene.
    void Adopt(GameObject* object);
    std::shared_ptr<GameObject> Release(GameObject* object);

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<GameObject>> objects_;
};

} // namespace engine
