/*
 * Keeps one press per finger: the down stores the widgets found under it, a move may turn the
 * press into a scroll drag, and the up clicks if the button is still held. A move or up of a
 * finger without a stored press does nothing.
 */
#include "engine/ui/ui_pointer_router.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_hit_test.h"

namespace engine {

void UiPointerRouter::PointerDown(int finger, glm::vec2 screen, const Graphic* topmost) {
    presses_[finger] = Press{ButtonOf(topmost), ScrollViewOf(topmost), screen, screen, false};
}

void UiPointerRouter::PointerMove(int finger, glm::vec2 screen) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Press& press = it->second;
    // A travel of exactly 10 pixels is still a press; at 12 the drag starts and the first ScrollBy
    // gets all 12.
    if (!press.dragging && press.scroll && glm::distance(screen, press.start) > kDragThresholdPixels) {
        press.dragging = true; // a drag that scrolls is no click
        press.button.reset();
        press.last = press.start; // the content catches up with the whole travel so far
    }
    if (press.dragging && press.scroll) press.scroll->ScrollBy(screen - press.last);
    press.last = screen;
}

void UiPointerRouter::PointerUp(int finger, glm::vec2 screen) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Press press = it->second;
    // Erased before Click, so a handler that calls back into the router finds this finger already
    // released.
    presses_.erase(it);
    if (press.button && ButtonAt(screen) == press.button.get()) press.button->Click();
}

} // namespace engine
