/*
 * Lists a scene's roots and moves shared ownership of objects between scenes, keeping each
 * object's back pointer in step with the list that holds it.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->destroyPending()) roots.push_back(o.get());
    return roots;
}

void Scene::Add(std::shared_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::shared_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(GameObject* object) {
    if (object->scene_ == this) return;
    // Release leaves scene_ on the old scene until Add overwrites it. The children are separate
    // entries in the owning list, so each needs its own move by the recursion below.
    if (Scene* from = object->scene_)
        if (auto owned = from->Release(object)) Add(std::move(owned));
    for (Transform* child : object->transform()->children())
        Adopt(child->gameObject());
}

} // namespace engine
