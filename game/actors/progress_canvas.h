#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

// A small world-space progress bar shown above an actor, a truck place or a station while something
// runs; the fill amount of its image (0..1) is the bar.
class ProgressCanvas : public engine::Component {
public:
    glm::vec3 canvasInitialScale{1.0f}; // captured by Init: the size it pops back to
    engine::Ref<engine::Image> progressFillImage;

    void Init();
    void Show();
    void Hide();
    // Empties the bar and fills it over `actionProgressTime` seconds.
    void StartProgress(float actionProgressTime);

    void OnDestroy() override;
};
