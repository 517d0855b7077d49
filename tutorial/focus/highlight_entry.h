#pragma once
#include "engine/core/ref.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class RectTransform;
} // namespace engine

namespace Kiln::FTUE {

namespace Utils {
class SimpleScale;
}

// What lifting one element changed, so that dropping it puts the element back as it was.
struct HighlightEntry {
    engine::Ref<engine::RectTransform> element;
    bool retainCanvas = false;    // the element had its own canvas, left as it was
    bool retainRaycaster = false; // the element had its own raycaster
    bool origSortingOverride = false;
    int origSortOrder = 0;
    engine::Ref<engine::Canvas> canvas; // the element's canvas: its own, or the one the highlight added
    engine::Ref<engine::GraphicRaycaster> addedRaycaster;
    engine::Ref<Utils::SimpleScale> addedScaler; // the pulse, when the highlight added one
};

} // namespace Kiln::FTUE
