#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

class RectTransform;

// A viewport over a larger content rectangle. The normalized position is 0 when the content's bottom/left
// edge lines up with the viewport's, 1 at its top/right edge; on an axis where the content fits inside the
// viewport it reads 0 and does not move.
class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // empty = this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    Event<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position); // clamped to 0..1
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Moves the content with a finger drag of `screenDelta` pixels along the enabled axes, kept in range.
    void ScrollBy(glm::vec2 screenDelta);

private:
    RectTransform* viewRect() const;
};

} // namespace engine
