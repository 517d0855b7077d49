#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

// A screen marker that pops in and out and, while it has a world point, sits over that point on the
// main HUD's canvas.
class UpgradeIndicator : public engine::Component {
public:
    engine::RectTransform* _rectTransform = nullptr; // authored; the marker's own when empty
    engine::CanvasGroup* _canvasGroup = nullptr;     // authored
    engine::RectTransform* highlightRect = nullptr;  // authored
    std::optional<glm::vec3> _worldPosition;
    engine::Tween _showTween; // the pending delayed reveal

    bool Open() const { return _open; }

    // Pops the marker in after `delay` seconds of real time.
    void Show(float delay);
    void Show(glm::vec3 worldPosition, float delay);
    // Shrinks it away, then deactivates it (and destroys it with destroyOnFinish). A reveal still
    // pending is cancelled, so a faded marker never comes back.
    void Fade(bool destroyOnFinish);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FollowWorldPosition();
    bool _open = false;
};
