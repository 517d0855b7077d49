/*
 * Builds the burst object in code and replays it wherever the key was shown. Each Play raises the
 * object above its siblings, copies the key's place and size, restarts the particles with the
 * sound, and sets a timer that ends the burst.
 */
#include "game/ui/level_flow/key_celebration.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hud/hud_sounds.h"

KeyCelebration* KeyCelebration::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(ObjectName, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = glm::vec2(96.0f);
    auto* celebration = go->AddComponent<KeyCelebration>();
    celebration->burst = go->AddComponent<engine::ParticleEffect>();
    return celebration;
}

void KeyCelebration::Play(const engine::RectTransform* where) {
    // Over whatever opened meanwhile, the map included.
    if (engine::Transform* parent = transform()->parent())
        transform()->SetSiblingIndex(parent->children().size() - 1);
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Without a source rectangle the burst plays at its previous place and size.
    if (rect && where) {
        rect->SetScreenPosition(where->screenRect().center());
        rect->SetSize(where->size());
    }
    if (burst) {
        burst->Clear();
        burst->Play();
    }
    HudSounds::Play(HudSounds::KeyCollected);
    // A replay after 1.0 s would otherwise be cut off 0.2 s later by the first 1.2 s timer.
    if (_stop) StopRoutine(_stop);
    _stop = StartRoutine(StopLater());
}

engine::Routine KeyCelebration::StopLater() {
    co_await engine::WaitForSecondsRealtime(BurstSeconds);
    if (burst) burst->Stop();
}
