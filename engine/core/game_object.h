/*
 * Groups components into one scene entity, with typed lookup on the object itself, up its parents
 * and down its children. Components are owned here through shared pointers, while the transform
 * and scene are plain pointers. AddComponent fills in the per-type tables and leaves registration
 * and awakening to Attach. The searches end in ComponentCast over components_, skip components
 * awaiting destruction, and climb through parentObject or descend through VisitHierarchy.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene, or under `parent` (and in its scene).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Builds a registered template; its components all exist before the first Awake runs.
    static GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    // The returned pointer does not own the component; components_ does. Its Awake may already
    // have run inside Attach, before the caller can set any field.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Both tables have to be set while T is still known, since Attach sees only a Component.
        raw->frameHooks_ = detail::FrameHooksOf<T>();
        raw->castTable_ = detail::CastTableOf<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !t->destroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !t->destroyPending()) out.push_back(t);
        return out;
    }
    // Self first, then up the parent chain.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        // An inactive object is passed over without ending the climb, so a switched-off child of
        // an active parent can still find the parent's T.
        for (const GameObject* go = this; go; go = go->parentObject())
            if (includeInactive || go->activeInHierarchy())
                if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            // False after the first match stops the walk at every level of the recursion.
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    void Attach(std::shared_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // Visits this object, then each child's subtree in sibling order. False means the visitor
    // asked to stop and is passed straight up. A skipped inactive subtree returns true, so the
    // siblings after it are still searched. The child lists are iterated in place, so a visitor
    // must not reparent or reorder objects.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject()->VisitHierarchy(includeInactive, visit)) return false;
        return true;
    }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's effective state, brought up to date after
    // SetActive and SetParent.
    bool activeInHierarchy_ = true;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace engine
