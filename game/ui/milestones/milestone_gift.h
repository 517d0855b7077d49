#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "game/economy/milestones/milestone_entry.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
} // namespace engine
class LevelMilestoneBar;

// A gift on the milestone bar: waiting, then shaking and openable once its milestone is reached, then
// claimed (checked, no longer openable).
class MilestoneGift : public engine::Component {
public:
    glm::vec4 claimedColor{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 completedColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Image* bgImage = nullptr;
    engine::GameObject* giftIcon = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* checkImage = nullptr;
    LevelMilestoneBar* milestoneBar = nullptr;
    Kiln::Idle::Milestones::MilestoneEntry milestoneEntry;
    bool isReached = false;
    bool pulsed = false; // by the completion sequence

    // Finds its parts; called by the bar before Init.
    void Bind();
    void Init(LevelMilestoneBar* bar, const Kiln::Idle::Milestones::MilestoneEntry& entry);
    void SetState(bool claimed, bool levelReached, bool anim);
    void GiftClicked();
    void Pulse();
};
