#pragma once

namespace engine {

// Screen and application facts the platform layer sets. Filled in by the camera module.
class Screen {
public:
    int width = 1080;
    int height = 1920;
};

} // namespace engine
