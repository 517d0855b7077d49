#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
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
    // Everything the marker's place on the canvas is worked out from: while none of it moves (the camera
    // rests between scrolls), the place is the one already written.
    struct FollowInputs {
        glm::vec3 world{0.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float orthographicSize = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        const void* canvas = nullptr;
        float canvasScale = 0.0f;
        int canvasMode = 0;
        bool operator==(const FollowInputs&) const = default;
    };
    void FollowWorldPosition();
    bool _open = false;
    std::optional<FollowInputs> _followed;
    glm::vec2 _followedAt{0.0f};
};
