#pragma once
#include <glm/glm.hpp>
#include <map>

#include "engine/core/ref.h"

namespace engine {

class Button;
class Graphic;
class ScrollView;

// Turns finger presses into widget clicks and scroll drags. A release clicks the button the finger pressed
// when the finger is still over that same button and it is interactable. A finger that travels beyond
// kDragThresholdPixels over a scroll view scrolls it instead, and then clicks nothing.
class UiPointerRouter {
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    // `topmost`: the graphic hit at `screen` (TopmostUiGraphic), found once for every use of the press.
    void PointerDown(int finger, glm::vec2 screen, const Graphic* topmost);
    void PointerMove(int finger, glm::vec2 screen);
    void PointerUp(int finger, glm::vec2 screen);
    void Reset() { presses_.clear(); }

private:
    struct Press {
        Ref<Button> button;
        Ref<ScrollView> scroll;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        bool dragging = false;
    };
    std::map<int, Press> presses_;
};

} // namespace engine
