#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a widget tree. An overlay canvas covers the screen: its rectangle is the screen size divided by
// `scaleFactor`, centred on the screen. A canvas nested under another one draws with its parent unless
// `overrideSorting` gives it its own `sortingOrder`.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;         // higher draws on top and is hit first
    bool overrideSorting = false; // nested canvases only
    float scaleFactor = 1.0f; // screen pixels per canvas unit (overlay); a CanvasScaler keeps it up to date
    Ref<Camera> worldCamera;  // the camera a world-space canvas is seen through (empty = main camera)

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas sorts by: its own when root or overriding, else its parent canvas's.
    int effectiveSortingOrder() const;
    // The canvas whose sorting this canvas's widgets follow.
    const Canvas* sortingCanvas() const;

    void OnEnable() override { SyncScale(); }
    void LateUpdate() override { SyncScale(); }
    // Root overlay canvases mirror their scale factor in their transform's scale, as code that divides
    // screen points by the canvas's local scale expects.
    void SyncScale();
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets its canvas's scale factor from the screen size: with ScaleWithScreenSize the canvas behaves as if the
// screen were `referenceResolution`, matching width (0) or height (1) or a blend of the two.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f; // ConstantPixelSize

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    // Writes the scale factor into the canvas on this object; runs when enabled and every frame.
    void Apply();
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    Canvas* OwnCanvas();
    Ref<Canvas> canvas_;
    struct Inputs {
        int width = 0;
        int height = 0;
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        glm::vec2 reference{0.0f};
        float match = 0.0f;
        float constant = 0.0f;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> lastInputs_;
    float lastFactor_ = 1.0f;
};

// Marks a canvas (or a lifted element) as receiving pointer events. Every enabled canvas takes part in
// hit testing; the component exists so code can add and remove it like the game expects.
class GraphicRaycaster : public Component {};

} // namespace engine
