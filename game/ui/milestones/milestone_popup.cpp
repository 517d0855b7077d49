/*
 * Offers a reached milestone's reward for a plain claim or, after an advertisement, at double
 * value. ShowPopup copies the entry, fills the texts and opens the panel; both buttons end in
 * Claim, with multiplier 1 or 2. Claim pays through the game manager and records the milestone's
 * level in the level data, and that record is what prevents a second payment. While an
 * advertisement is pending, _waitingForAd makes both buttons do nothing.
 */
#include "game/ui/milestones/milestone_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/presentation/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_flow/level_progress.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/widgets/ui_find.h"

void MilestonePopup::Bind() {
    openSound = HudSounds::MenuOpen;
    engine::GameObject* root = gameObject();
    insideRect = ui_find::Get<engine::RectTransform>(root, "Inside");
    rewardInfoText = ui_find::Get<engine::Text>(root, "Inside/RewardInfo");
    rewardRewardedText = ui_find::Get<engine::Text>(root, "Inside/RewardedButton/Label");
    rewardNoThanksText = ui_find::Get<engine::Text>(root, "Inside/ClaimButton/Label");
    if (auto* claim = ui_find::Get<engine::Button>(root, "Inside/ClaimButton"))
        claim->onClick.Subscribe([this] { ClaimNothanksClicked(); });
    if (auto* rewarded = ui_find::Get<engine::Button>(root, "Inside/RewardedButton"))
        rewarded->onClick.Subscribe([this] { ClaimRewardedButtonClicked(); });
}

void MilestonePopup::ShowPopup(const Kiln::Idle::Milestones::MilestoneEntry& entry) {
    engine::GetHaptics().LightImpact();
    milestoneEntry = entry;
    RefreshUI();
    OpenPanel();
}

double MilestonePopup::Amount() const {
    return LevelProgress::RewardAmount(&milestoneEntry);
}

void MilestonePopup::RefreshUI() {
    const double amount = Amount();
    if (rewardInfoText) rewardInfoText->text = "Reward: " + MainHud::ShortMoney(amount);
    // Shows what the doubled claim pays: for a reward of 150 this label gets 300, while the other
    // two are made from 150.
    if (rewardRewardedText) rewardRewardedText->text = MainHud::ShortMoney(2.0 * amount);
    if (rewardNoThanksText) rewardNoThanksText->text = "CLAIM " + MainHud::ShortMoney(amount);
}

void MilestonePopup::ClaimNothanksClicked() {
    if (_waitingForAd) return;
    HudSounds::Play(HudSounds::Click);
    Claim(milestoneEntry.Level(), 1.0);
}

void MilestonePopup::ClaimRewardedButtonClicked() {
    if (_waitingForAd) return;
    // Set before the request, so a callback that ran at once would still leave the flag false at
    // the end.
    _waitingForAd = true;
    HudSounds::Play(HudSounds::Click);
    // Copied now, because milestoneEntry is replaced if the popup is shown for another gift before
    // the callback runs.
    const int level = milestoneEntry.Level();
    engine::Ref<MilestonePopup> self(this);
    HudAds::Get().ShowRewarded("milestone_reward", [self, level](bool) {
        if (!self) return;
        self->_waitingForAd = false;
        self->Claim(level, 2.0); // paid whatever the advertisement reports
    });
}

void MilestonePopup::Claim(int level, double multiplier) {
    PackagingLevelData* data = HudGame::Level();
    if (!data) return;
    auto& claimed = data->claimedMilestoneLevels;
    // A level already in the list skips payment, record and event, and the popup just closes.
    if (std::find(claimed.begin(), claimed.end(), level) == claimed.end()) {
        // The reward is looked up afresh from the level data by milestone level, not taken from
        // the entry on display.
        const double amount = LevelProgress::RewardAmount(LevelProgress(*data).GetMilestoneAtLevel(level));
        if (GameManager* manager = Lazy::gameManager.get())
            manager->EarnCurrency(multiplier * amount, glm::vec3(0.0f), false);
        // Recorded before the event, so its subscribers already find this milestone claimed.
        claimed.push_back(level);
        MilestoneClaimed.Invoke();
    }
    HidePopup();
}

void MilestonePopup::HidePopup() {
    ClosePanel();
}
