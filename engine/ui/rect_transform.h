#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// Layout of a widget inside its parent's rectangle, beside the object's Transform (whose localScale scales
// the widget about its pivot; its position and rotation are not used by widgets).
// Units are canvas units: screen pixels divided by the canvas scale factor.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f}; // pivot offset from the anchor reference point
    glm::vec2 sizeDelta{100.0f};      // size beyond the anchored span

    // The rectangle in its own space, relative to the pivot (min = -pivot * size).
    Rect rect() const;
    // rect().size, found without laying out the parents' positions.
    glm::vec2 size() const;
    // Sets sizeDelta so the rectangle gets this size with the current anchors.
    void SetSize(glm::vec2 size);

    RectTransform* parentRect() const;
    Canvas* canvas() const;     // the nearest canvas on this object or above
    Canvas* rootCanvas() const; // the outermost one

    // Point conversions between this widget's own space and its root canvas's space (canvas units, origin
    // at the canvas pivot) and the screen (pixels, origin bottom-left). Screen forms are for overlay
    // canvases.
    glm::vec2 LocalToCanvas(glm::vec2 local) const;
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    // Screen pixels per unit of this widget's own space (scale factor times every scale on the way up).
    glm::vec2 screenScale() const;

    // The rectangle on screen, in pixels.
    Rect screenRect() const;
    // Where the pivot sits on screen; setting it moves anchoredPosition.
    glm::vec2 screenPosition() const { return LocalToScreen(glm::vec2(0.0f)); }
    void SetScreenPosition(glm::vec2 screen);
    // The pivot's offset from the parent's pivot, in the parent's units.
    glm::vec2 localPosition() const;
    void SetLocalPosition(glm::vec2 local);

    // Re-parents the object; with keepScreenPlacement its pivot stays on the same screen point.
    void SetParent(Transform* parent, bool keepScreenPlacement = true);
};

} // namespace engine
