#pragma once
#include <string>
#include <string_view>

#include "engine/ui/rect.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };
std::string_view NetworkReachabilityName(NetworkReachability reachability);

// Screen and application facts the platform layer sets (the window size, the device's density and notch,
// the build's version, the current network). Pixels, origin bottom-left.
class Screen {
public:
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f; // dots per inch; 160 is the density Android calls 1:1

    // Pixels at each edge hidden by notches and rounded corners.
    struct Insets {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    Insets safeAreaInsets;
    // The part of the screen free of notches and rounded corners.
    Rect safeArea() const;
    Rect fullRect() const;

    std::string applicationVersion = "1.0.0";
    NetworkReachability internetReachability = NetworkReachability::ViaLocalArea;
};

} // namespace engine
