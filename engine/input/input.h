#pragma once

namespace engine {

// Pointer, finger and key input. Filled in by the input module.
class Input {
public:
    // First step of every frame: delivers the events queued since the last frame.
    void BeginFrame() {}
};

} // namespace engine
