#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Kiln::FTUE {

namespace Utils {
class SimpleFloat;
}

// The parts of a shout-out's template: its text, the bobbing body and the arrow.
class ShoutoutText : public engine::Component {
public:
    engine::Ref<engine::Text> shoutoutText;
    engine::Ref<Utils::SimpleFloat> floater;
    engine::Ref<engine::Transform> arrowVisualParent; // inside the arrow's object

    // Sizes the bubble around its text at once. The game hands in its text sizer here; without one the
    // bubble takes the text's preferred size within `maxWidth`, plus `padding`, and at least `minSize`.
    std::function<void()> textSizer;
    float maxWidth = 600.0f;         // canvas units, padding included
    glm::vec2 padding{48.0f, 36.0f}; // both sides together
    glm::vec2 minSize{160.0f, 80.0f};

    void SizeBox(engine::RectTransform& box);
    // Deactivates the arrow's object (the parent of arrowVisualParent).
    void HideArrow();
    engine::RectTransform* Arrow() const; // the arrow's own rectangle, or null
};

} // namespace Kiln::FTUE
