/*
 * Turns the pixel size and edge insets into rectangles, and names the reachability values.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ViaCarrier:
        return "ViaCarrier";
    case NetworkReachability::ViaLocalArea:
        return "ViaLocalArea";
    }
    // Reached only by a value cast from outside the enum.
    return "NotReachable";
}

Rect Screen::fullRect() const {
    return {{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
}

Rect Screen::safeArea() const {
    const glm::vec2 min(safeAreaInsets.left, safeAreaInsets.bottom);
    const glm::vec2 max(static_cast<float>(width) - safeAreaInsets.right,
                        static_cast<float>(height) - safeAreaInsets.top);
    // Never negative: width 100 with insets of 60 left and right gives 40 - 60 = -20, clamped to
    // 0.
    return {min, glm::max(max - min, glm::vec2(0.0f))};
}

} // namespace engine
