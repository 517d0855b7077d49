/*
 * Shows a city's deliveries as a filling bar with gifts along it, and plays a completion once no
 * milestone is left. Awake() has to come before Init(), as it finds the parts and measures the
 * bar. Init() clears what the last city left, places the gifts and ends in Refresh(), which reads
 * the level data anew and can be repeated after any change. Refresh() starts the completion at
 * most once per reset; that routine sweeps the bar, pulses the gifts and brings in the next-level
 * button.
 */
#include "game/ui/milestones/level_milestone_bar.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/game_data.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/level_flow/construction_popup.h"
#include "game/ui/level_flow/level_progress.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/milestones/milestone_gift.h"
#include "game/ui/milestones/milestone_popup.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"
#include "tutorial/guides/motion/simple_scale.h"

namespace {
// Claims are kept by the milestone's delivery level, not by its index.
bool IsMilestoneClaimed(const PackagingLevelData& level, int milestoneLevel) {
    const auto& claimed = level.claimedMilestoneLevels;
    return std::find(claimed.begin(), claimed.end(), milestoneLevel) != claimed.end();
}
} // namespace

void LevelMilestoneBar::Awake() {
    engine::GameObject* root = gameObject();
    levelFill = ui_find::Get<engine::Image>(root, "Bar/Fill");
    completeFill = ui_find::Get<engine::Image>(root, "Bar/CompleteFill");
    if (auto* rootRect = ui_find::Get<engine::RectTransform>(root, "Bar/Gifts")) {
        milestoneRoot = rootRect->transform();
        // Measured once; gift positions and sizes are worked out from this width.
        totalWidth = rootRect->size().x;
    }
    nextLevelButton = ui_find::Get<engine::Button>(root, "NextLevelButton");
    completionTooltip = ui_find::Object(root, "Tooltip");
    flag1Image = ui_find::Get<engine::Image>(root, "Flag1");
    flag2Image = ui_find::Get<engine::Image>(root, "Flag2");
    levelMilestoneRateText = ui_find::Get<engine::Text>(root, "Bar/Rate");
    levelText = ui_find::Get<engine::Text>(root, "Title");
    if (nextLevelButton) {
        nextLevelButton->onClick.Subscribe([this] { NextLevelButtonClicked(); });
        // Kept because the completion tints the button; ResetShownState() puts this colour back.
        if (auto* image = nextLevelButton->gameObject()->GetComponent<engine::Image>())
            nextLevelDefaultColor = image->color;
    }
}

void LevelMilestoneBar::OnDestroy() {
    // The callback holds `this`, so it must not stay subscribed after the bar is gone. Token 0
    // means not subscribed.
    if (milestonePopup && _claimedToken) milestonePopup->MilestoneClaimed.Unsubscribe(_claimedToken);
    _claimedToken = 0;
}

void LevelMilestoneBar::ClearGifts() {
    for (MilestoneGift* gift : milestoneGifts)
        engine::Engine::Current().Destroy(gift->gameObject());
    milestoneGifts.clear();
    // Cleared together with the gifts, as CompleteRoutine() pairs the two lists by index.
    _giftFractions.clear();
}

void LevelMilestoneBar::Init(const std::string& flag1, const std::string& flag2) {
    PackagingLevelData* level = HudGame::Level();
    GameData* game = HudGame::Data();
    if (!level || !game) return;
    LevelProgress progress(*level);
    const auto* end = progress.EndMilestone();
    _endLevel = end ? end->Level() : 0;
    // Has to come before Refresh() below: with _completed still set, a new city could not play its
    // completion.
    ResetShownState();
    if (flag1Image) flag1Image->sprite = flag1;
    if (flag2Image) flag2Image->sprite = flag2;
    const MapItemData* city = game->mapData ? game->mapData->ItemAt(game->levelNo) : nullptr;
    if (levelText)
        levelText->text =
            "Level " + std::to_string(game->levelNo + 1) + ": " + (city ? city->name : std::string());

    ClearGifts();
    const auto& milestones = progress.GetMilestoneContainer().Milestones();
    std::vector<float> fractions;
    // The last milestone gets no gift. Writing i + 1 < size() also holds for an empty list, where
    // size() - 1 would wrap around. Levels 10, 25 and 50 with an end level of 50 give fractions
    // 0.2 and 0.5.
    for (std::size_t i = 0; i + 1 < milestones.size(); ++i)
        fractions.push_back(
            _endLevel > 0 ? static_cast<float>(milestones[i].Level()) / static_cast<float>(_endLevel) : 0.0f);
    // Needs all fractions first, since one size is used for the whole row.
    const float side = GiftSideFor(fractions);
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        const auto& entry = milestones[i];
        engine::GameObject* go = UiLayout::Instantiate("MilestoneGift", milestoneRoot);
        if (!go) break;
        auto* gift = go->AddComponent<MilestoneGift>();
        gift->Bind();
        gift->Init(this, entry);
        gift->SetState(IsMilestoneClaimed(*level, entry.Level()), level->totalDeliveries >= entry.Level(),
                       false);
        milestoneGifts.push_back(gift);
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            // Gifts are anchored at the bar's left end.
            rect->anchorMin = rect->anchorMax = glm::vec2(0.0f, 0.5f);
            // On a bar 400 wide, the gift at 0.2 sits 80 from the left end.
            rect->anchoredPosition.x = totalWidth * fractions[i];
            rect->sizeDelta = glm::vec2(side);
        }
        _giftFractions.push_back(fractions[i]);
    }
    // The token test keeps a second Init() from subscribing again, which would run Refresh() twice
    // per claim. The popup has to be set before Init() to be heard.
    if (milestonePopup && !_claimedToken)
        _claimedToken = milestonePopup->MilestoneClaimed.Subscribe([this] { Refresh(); });
    Refresh();
}

// Finds the smallest gap between neighbours, with fractions in rising order. On a width of 400,
// fractions 0.2, 0.5 and 0.6 leave gaps of 120 and 40, so the side is 40 - 4 = 36 before clamping.
// With fewer than two gifts the whole width counts as the gap. The minimum size wins over the
// spacing, and minGiftSize must not exceed giftSize, as std::clamp requires.
float LevelMilestoneBar::GiftSideFor(const std::vector<float>& fractions) const {
    float gap = totalWidth;
    for (std::size_t i = 1; i < fractions.size(); ++i)
        gap = std::min(gap, totalWidth * (fractions[i] - fractions[i - 1]));
    constexpr float kSpacing = 4.0f; // between neighbours
    return std::clamp(gap - kSpacing, minGiftSize, giftSize);
}

// Routines and tweens are stopped before the values they write are put back; otherwise one left
// from the previous city would overwrite them in a later frame.
void LevelMilestoneBar::ResetShownState() {
    if (_completeRoutine) StopRoutine(_completeRoutine);
    _completeRoutine = {};
    engine::Tweens::Kill(this); // the completion's progress
    if (_pulseRoutine) StopRoutine(_pulseRoutine);
    _pulseRoutine = {};
    _completed = false;
    // From 0, a city that already has deliveries pulses at its first Refresh().
    _previousDeliveryCount = 0;
    nextLevelButtonPulsing = false;
    if (levelFill) {
        engine::Tweens::Kill(levelFill);
        levelFill->color = defaultBarColor;
    }
    if (completeFill) {
        completeFill->fillAmount = 0.0f;
        completeFill->gameObject()->SetActive(false);
    }
    if (completionTooltip) {
        engine::Tweens::Kill(completionTooltip->transform());
        completionTooltip->transform()->localScale = glm::vec3(1.0f);
        completionTooltip->SetActive(false);
    }
    if (!nextLevelButton) return;
    engine::GameObject* button = nextLevelButton->gameObject();
    if (_nextLevelPulse) {
        engine::Engine::Current().Destroy(_nextLevelPulse.get());
        Kiln::FTUE::Utils::SimpleScale::Settle(*button);
        _nextLevelPulse.reset();
    }
    // A pop-in still running would go on scaling the button and, at its end, tint it and add the
    // pulse.
    engine::Tweens::Kill(button->transform());
    button->transform()->localScale = glm::vec3(1.0f);
    if (auto* image = button->GetComponent<engine::Image>()) {
        engine::Tweens::Kill(image);
        image->color = nextLevelDefaultColor;
    }
    // The button has nothing to offer before the city is complete: the completion brings it in.
    button->SetActive(false);
}

void LevelMilestoneBar::Refresh() {
    PackagingLevelData* level = HudGame::Level();
    if (!level) return;
    LevelProgress progress(*level);
    const int delivered = level->totalDeliveries;
    currentTier = progress.GetMilestoneTier(delivered);
    // 30 of 50 deliveries fill 0.6 of the bar; deliveries past the end level stay at 1. Without an
    // end milestone the bar is full, which also avoids dividing by zero.
    if (levelFill)
        levelFill->fillAmount =
            _endLevel > 0 ? std::min(1.0f, static_cast<float>(delivered) / static_cast<float>(_endLevel))
                          : 1.0f;
    if (levelMilestoneRateText)
        levelMilestoneRateText->text = std::to_string(delivered) + " / " + std::to_string(_endLevel);
    // Only a higher count pulses, so a refresh caused by a claim alone doesn't.
    if (delivered > _previousDeliveryCount) {
        Pulse();
        _previousDeliveryCount = delivered;
    }
    for (MilestoneGift* gift : milestoneGifts) {
        const int at = gift->milestoneEntry.Level();
        gift->SetState(IsMilestoneClaimed(*level, at), delivered >= at, false);
    }
    // Reached on each refresh after the last milestone; CompletionAnim() ignores the repeats.
    if (!progress.NextMilestone(delivered)) CompletionAnim();
}

void LevelMilestoneBar::Pulse() {
    // PulseRoutine() uses the fill without testing it, so the test belongs here.
    if (!levelFill) return;
    if (_pulseRoutine) StopRoutine(_pulseRoutine);
    _pulseRoutine = StartRoutine(PulseRoutine());
}

engine::Routine LevelMilestoneBar::PulseRoutine() {
    // The routine that Pulse() stopped may have left its colour tween running. The full pulse
    // takes 0.2 + 0.1 + 0.2 = 0.5 seconds.
    engine::Tweens::Kill(levelFill);
    co_await engine::DOColor(levelFill, pulseBarColor, 0.2f).WaitForCompletion();
    co_await engine::DOColor(levelFill, defaultBarColor, 0.2f).SetDelay(0.1f).WaitForCompletion();
}

void LevelMilestoneBar::CompletionAnim() {
    if (_completed) return;
    _completed = true;
    _completeRoutine = StartRoutine(CompleteRoutine());
}

engine::Routine LevelMilestoneBar::CompleteRoutine() {
    if (completeFill) {
        completeFill->fillAmount = 0.0f;
        completeFill->gameObject()->SetActive(true);
    }
    if (completionTooltip) completionTooltip->SetActive(false);
    // Shared, because the tween's two callbacks may outlive this routine's frame when the routine
    // is stopped.
    auto progress = std::make_shared<float>(0.0f);
    // The tween only moves the number; the loop below applies it. Its target is the bar itself, so
    // that ResetShownState() can kill it.
    engine::Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f,
                       completeDuration)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(this);
    const double start = engine::Engine::Current().time().time;
    // Ends by the clock and not by the tween, so the loop finishes even if the tween is killed.
    while (engine::Engine::Current().time().time - start < completeDuration) {
        if (completeFill) completeFill->fillAmount = *progress;
        // A gift is pulsed in each frame from the moment the sweep reaches it: one at 0.5 starts
        // halfway through the duration. Sizes are tested again each frame because the lists can
        // change between frames.
        for (std::size_t i = 0; i < milestoneGifts.size() && i < _giftFractions.size(); ++i)
            if (_giftFractions[i] <= *progress) milestoneGifts[i]->Pulse();
        co_await engine::NextFrame();
    }
    // The last frame of the loop can stop short of 1, so the full bar and the remaining gifts are
    // settled here.
    if (completeFill) completeFill->fillAmount = 1.0f;
    for (MilestoneGift* gift : milestoneGifts)
        gift->Pulse();
    if (completionTooltip) {
        completionTooltip->SetActive(true);
        completionTooltip->transform()->localScale = glm::vec3(0.0f);
        engine::DOScale(completionTooltip->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    }
    ShowNextLevelButton();
}

void LevelMilestoneBar::ShowNextLevelButton() {
    if (!nextLevelButton) {
        // Without a button there is no pop-in to wait for, so the flag is raised at once.
        nextLevelButtonPulsing = true;
        return;
    }
    engine::GameObject* button = nextLevelButton->gameObject();
    button->SetActive(true);
    button->transform()->localScale = glm::vec3(0.0f);
    // The tween runs on the button and may end after the bar is destroyed; the reference lets the
    // callback notice that.
    engine::Ref<LevelMilestoneBar> self(this);
    engine::DOScale(button->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (!self || !self->nextLevelButton) return;
        engine::GameObject* go = self->nextLevelButton->gameObject();
        if (auto* image = go->GetComponent<engine::Image>()) image->color = self->nextLevelHitGlowColor;
        if (!self->_nextLevelPulse)
            self->_nextLevelPulse = go->AddComponent<Kiln::FTUE::Utils::SimpleScale>();
        self->nextLevelButtonPulsing = true;
    });
}

void LevelMilestoneBar::NextLevelButtonClicked() {
    // Awake() doesn't look this popup up; until one is set, a tap does nothing.
    if (nextLevelPopup) nextLevelPopup->ShowPopup();
}
