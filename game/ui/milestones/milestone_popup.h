#pragma once
#include "engine/core/event.h"
#include "game/economy/milestones/milestone_entry.h"
#include "game/ui/widgets/scale_popup.h"

namespace engine {
class Text;
} // namespace engine

// Opens a reached gift: pays its milestone's reward once, or twice the reward after a rewarded
// advertisement (also when the advertisement fails).
class MilestonePopup : public ScalePopup {
public:
    engine::Event<> MilestoneClaimed;
    engine::Text* rewardInfoText = nullptr;
    engine::Text* rewardRewardedText = nullptr;
    engine::Text* rewardNoThanksText = nullptr;

    // Finds its parts in its layout; called by the template right after the component is added, as the
    // popup starts hidden (a hidden object wakes up only when first shown).
    void Bind();
    void ShowPopup(const Kiln::Idle::Milestones::MilestoneEntry& entry);
    void RefreshUI();
    void ClaimNothanksClicked();
    void ClaimRewardedButtonClicked();
    void HidePopup();

private:
    double Amount() const;
    // Pays `multiplier` times the reward and records the claim; a milestone is paid once only.
    void Claim(int level, double multiplier);
    Kiln::Idle::Milestones::MilestoneEntry milestoneEntry;
    bool _waitingForAd = false;
};
