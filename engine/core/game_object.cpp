/*
 * Builds scene objects and keeps their active state in step with the hierarchy. Create hands the
 * new object to a scene before its Transform goes through the same Attach path as later
 * components, and Instantiate brackets a template's builder in an engine batch. SetActive and
 * reparenting both lead to RefreshActiveInHierarchy, which descends only as far as the effective
 * state really changes.
 */
#include "engine/core/game_object.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine& engine = Engine::Current();
    auto go = std::make_shared<GameObject>();
    go->name_ = name;
    GameObject* raw = go.get();
    Scene* scene = parent ? parent->gameObject()->scene() : engine.scenes().creationScene();
    // The owning pointer is given up here, so the rest works through raw.
    scene->Add(std::move(go));
    auto transform = std::make_shared<Transform>();
    raw->transform_ = transform.get();
    transform->frameHooks_ = detail::FrameHooksOf<Transform>();
    transform->castTable_ = detail::CastTableOf<Transform>();
    raw->Attach(std::move(transform));
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

GameObject* GameObject::Instantiate(const std::string& templateName, Transform* parent) {
    Engine& engine = Engine::Current();
    const Templates::Builder* builder = engine.templates().Find(templateName);
    if (!builder) {
        engine.log().Error("Template '{0}' is not registered", templateName);
        return nullptr;
    }
    engine.BeginBatch();
    GameObject* root = (*builder)(parent);
    engine.EndBatch(root);
    return root;
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.Register(raw);
    engine.AwakeAndEnable(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* parent = parentObject();
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    // An unchanged result ends the walk: under an inactive parent, switching a child on leaves
    // false as false and nobody is notified.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The flag is stored before the children are visited, because each child reads its parent's
    // activeInHierarchy_.
    Engine::Current().NotifyActivation(this);
    for (Transform* child : transform_->children())
        child->gameObject()->RefreshActiveInHierarchy();
}

} // namespace engine
