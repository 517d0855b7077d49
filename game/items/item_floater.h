#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// A side panel that slides out with a bonus text, holds, and slides back.
class ItemFloater : public engine::Component {
public:
    engine::Text* bonusText = nullptr;     // authored
    float openAnchoredX = 0.0f;            // authored: anchored x when slid out to the left side
    engine::RectTransform* rect = nullptr; // authored; the panel's own when empty
    engine::RoutineHandle floaterRoutine;

    void ShowBonusFloater(const std::string& text, float delay, bool isLeft);
    // Stops a running slide and puts the panel back at anchored x 0.
    void Reset();

    void Awake() override;

private:
    engine::Routine FloaterRoutine(std::string text, float delay, bool isLeft);
};
