#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

// Something drawn in a widget's rectangle. Raycast targets catch pointer hits (even when transparent).
class Graphic : public Component {
public:
    glm::vec4 color{1.0f}; // r, g, b, a in 0..1
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;
};

} // namespace engine
