/*
 * Shows one gift of the milestone bar and passes a press on it to the bar's popup. Bind looks up
 * the parts, Init then supplies the bar and the milestone entry, and SetState can be called again
 * and again as progress changes. Reaching and pulsing are latched in isReached and pulsed, which
 * nothing here clears, so their effects run once per gift object.
 */
#include "game/ui/milestones/milestone_gift.h"

#include "engine/core/game_object.h"
#include "engine/presentation/animator.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/milestones/milestone_popup.h"
#include "game/ui/widgets/ui_find.h"

void MilestoneGift::Bind() {
    engine::GameObject* root = gameObject();
    bgImage = root->GetComponent<engine::Image>();
    button = root->GetComponent<engine::Button>();
    giftIcon = ui_find::Object(root, "Icon");
    checkImage = ui_find::Object(root, "Check");
    animator = root->GetComponent<engine::Animator>();
    if (!animator) animator = root->AddComponent<engine::Animator>();
    if (button) button->onClick.Subscribe([this] { GiftClicked(); });
}

void MilestoneGift::Init(LevelMilestoneBar* bar, const Kiln::Idle::Milestones::MilestoneEntry& entry) {
    milestoneBar = bar;
    milestoneEntry = entry;
}

void MilestoneGift::SetState(bool claimed, bool levelReached, bool /*anim*/) {
    // The latch keeps the sound to the first call that reports the milestone reached; later
    // refreshes stay silent.
    if (levelReached && !isReached) {
        isReached = true;
        HudSounds::Play(HudSounds::Milestone);
    }
    if (bgImage) bgImage->color = claimed ? claimedColor : glm::vec4(1.0f);
    // Reached but unclaimed gives true: the gift shakes and takes presses. Not reached yet, or
    // already claimed, gives false for both.
    const bool openable = levelReached && !claimed;
    if (animator) animator->SetBool("isShaking", openable);
    if (button) button->interactable = openable;
    if (checkImage) checkImage->SetActive(claimed);
    if (claimed) {
        if (animator) animator->SetTrigger("completeTrigger");
        if (giftIcon) engine::DOScale(giftIcon->transform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack);
    }
}

void MilestoneGift::GiftClicked() {
    if (milestoneBar && milestoneBar->milestonePopup) milestoneBar->milestonePopup->ShowPopup(milestoneEntry);
}

void MilestoneGift::Pulse() {
    if (pulsed) return;
    pulsed = true;
    engine::DOScale(transform(), 1.3f, 0.5f).SetEase(engine::Ease::InOutBack);
    if (bgImage) engine::DOColor(bgImage, completedColor, 0.2f).SetEase(engine::Ease::OutQuart);
}
