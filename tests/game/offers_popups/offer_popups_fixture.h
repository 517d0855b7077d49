#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/movable_booster_manager.h"
#include "game/level/offers/parking_assistant.h"
#include "game/level/packaging_playfield.h"
#include "game/products/product_definition_qz.h"
#include "game/state/game_manager.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud_loop.h"
#include "tutorial/game_tutorials/ftue.h"

// Advertising that records the rewarded placements asked for and answers each at once with
// `answerAtOnce`, or, without one, keeps it open until the test answers.
class HeldAds final : public IHudAds {
public:
    std::vector<std::string> rewarded;
    std::optional<bool> answerAtOnce = true;

    void ShowRewarded(const std::string& placement, std::function<void(bool)> done) override {
        rewarded.push_back(placement);
        _pending.push_back(std::move(done));
        if (answerAtOnce) Answer(*answerAtOnce);
    }
    void ShowInterstitial(bool, bool, const std::string&) override {}
    // Answers every open request with `success`; false when none was open.
    bool Answer(bool success) {
        if (_pending.empty()) return false;
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& done : pending)
            if (done) done(success);
        return true;
    }
    bool Waiting() const { return !_pending.empty(); }

private:
    std::vector<std::function<void(bool)>> _pending;
};

// The whole game with its HUD and a tutorial that keeps data, whose rewarded videos wait for the test's
// answer; the offers are made on the running level and tapped as the player's tap on them would (their
// Clicked), the popups are then pressed only through the HUD's hit testing.
class OfferGame : public HudLoop {
public:
    explicit OfferGame(std::unique_ptr<engine::MemoryPreferenceStore> prefs = nullptr)
        : HudLoop(std::move(prefs)) {
        HudAds::Install(&ads);
        // A tutorial with no steps keeps the offers' flags, as the game's own does.
        if (!FTUE::Instance()->Manager) FTUE::Instance()->Initialize(Kiln::FTUE::FTUEConfig{});
    }
    ~OfferGame() { HudAds::Install(nullptr); }

    // Moves to the level of index `levelNo` as entering its city does.
    void GoToLevel(int levelNo) {
        manager->currentGameData.levelNo = levelNo;
        manager->currentGameData.levelData = manager->GetLevelData(levelNo);
        manager->LoadPlayfield(true);
        Run(20);
        RunUntil([this] { return manager->levelLoaded() && playfield() && playfield()->boosterManager; },
                 2.0);
    }
    // A mascot of the level's own kind for a product it may offer now (the third level on has them),
    // tapped where the player's finger would tap it.
    Mascot* MakeMascot() {
        MovableBoosterManager* boosters = playfield()->boosterManager.get();
        if (!boosters) return nullptr;
        const std::vector<ProductDefinitionQZ*> candidates = boosters->Candidates();
        return candidates.empty() ? nullptr : boosters->SpawnMascot(candidates.front());
    }
    void TapMascot(const Mascot& mascot) {
        TapWorld(mascot.transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f));
    }
    // The level's own assistant, shown as the sixth truck shows it.
    ParkingAssistant* ShowAssistant() {
        auto* assistant = dynamic_cast<ParkingAssistant*>(area()->parkingAssistant);
        if (assistant) assistant->Init();
        return assistant;
    }
    MoneyBag* MakeBag(double money) {
        auto* bag = engine::GameObject::Create("TestBag")->AddComponent<MoneyBag>();
        bag->Init(money);
        return bag;
    }

    static void SetFlag(const std::string& key, bool value) {
        FTUE::Instance()->Manager->SetData(key, value);
    }
    static bool Flag(const std::string& key) { return FTUE::Instance()->Manager->EvaluateBoolean(key); }

    // Shown and settled (the opening tween takes 0.3 s).
    bool Showing(const std::string& popup) {
        engine::GameObject* go = ui_find::Object(hudObject, popup);
        return go && go->activeInHierarchy();
    }
    void Settle() { RunSeconds(0.5); }
    std::string ClaimText(const std::string& popup) const {
        return Get<engine::Text>(popup + "/Inside/ClaimButton/Label")->text;
    }
    bool RewardedMark(const std::string& popup) const {
        return ui_find::Object(hudObject, popup + "/Inside/ClaimButton/RewardedIcon")->activeSelf();
    }
    bool Pressable(const std::string& path) const { return Get<engine::Button>(path)->IsInteractable(); }

    HeldAds ads;
};
