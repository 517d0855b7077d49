#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
class ConstructionPopup;
class MilestoneGift;
class MilestonePopup;
namespace Kiln::FTUE::Utils {
class SimpleScale;
}

// The level's progress in deliveries: a fill up to the last level milestone, the count against the
// goal, the level's title, two flags and a gift at every milestone but the last. Reaching the last one
// plays the completion sequence, which ends by bringing in the next-level button, glowing and pulsing;
// that button opens the completion popup. The bar lives as long as the HUD, so every level load puts it
// back as a level starts.
class LevelMilestoneBar : public engine::Component {
public:
    engine::Image* levelFill = nullptr;
    engine::Image* completeFill = nullptr;
    engine::Transform* milestoneRoot = nullptr;
    engine::Button* nextLevelButton = nullptr;
    engine::GameObject* completionTooltip = nullptr;
    engine::Image* flag1Image = nullptr;
    engine::Image* flag2Image = nullptr;
    engine::Text* levelMilestoneRateText = nullptr;
    engine::Text* levelText = nullptr;
    MilestonePopup* milestonePopup = nullptr;
    ConstructionPopup* nextLevelPopup = nullptr;
    glm::vec4 nextLevelHitGlowColor{1.0f, 0.9f, 0.3f, 1.0f};
    glm::vec4 defaultBarColor{0.3f, 0.75f, 0.35f, 1.0f};
    glm::vec4 pulseBarColor{0.6f, 1.0f, 0.6f, 1.0f};
    float totalWidth = 640.0f; // the bar's length in overlay units (the milestone root's width when built)
    float completeDuration = 2.5f;
    float giftSize = 44.0f; // a gift's side; crowded gifts shrink down to minGiftSize so none covers another
    float minGiftSize = 28.0f;
    int currentTier = -1;
    std::vector<MilestoneGift*> milestoneGifts;
    bool nextLevelButtonPulsing = false;   // the glowing, pulsing next-level button
    glm::vec4 nextLevelDefaultColor{1.0f}; // the button's authored colour, read when the bar is built

    void Awake() override;
    void OnDestroy() override;
    void Init(const std::string& flag1, const std::string& flag2);
    void Refresh();
    void Pulse();
    void CompletionAnim();
    void NextLevelButtonClicked();
    bool completed() const { return _completed; }

private:
    engine::Routine PulseRoutine();
    engine::Routine CompleteRoutine();
    void ClearGifts();
    // Takes back everything a finished level left on the bar: the completion fill and tooltip, the
    // glowing next-level button (hidden until the next completion), the pulse.
    void ResetShownState();
    void ShowNextLevelButton();
    float GiftSideFor(const std::vector<float>& fractions) const;

    int _endLevel = 0;
    bool _completed = false;
    int _previousDeliveryCount = 0;
    std::vector<float> _giftFractions; // gift i's position along the bar
    engine::RoutineHandle _pulseRoutine;
    engine::RoutineHandle _completeRoutine;
    engine::Ref<Kiln::FTUE::Utils::SimpleScale> _nextLevelPulse;
    std::uint64_t _claimedToken = 0;
};
