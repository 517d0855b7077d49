#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/state/current_game.h"
#include "game/state/game_fixture.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud/hud_templates.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_shop/level_shop.h"
#include "game/ui/widgets/ui_find.h"

// Advertising that answers every request with a chosen result, recording the placements asked for.
class ScriptedAds final : public IHudAds {
public:
    bool result = true;
    std::vector<std::string> rewarded;
    std::vector<std::string> interstitials;
    void ShowRewarded(const std::string& placement, std::function<void(bool)> done) override {
        rewarded.push_back(placement);
        if (done) done(result);
    }
    void ShowInterstitial(bool, bool, const std::string& placement) override {
        interstitials.push_back(placement);
    }
};

// The level's shop as the packaging playfield keeps it: claims are recorded in the level's purchases,
// boosters run for their duration on the engine's clock, bought deliveries are counted.
class RecordingLevelShop final : public ILevelShop {
public:
    std::vector<std::string> claimed;
    std::vector<std::pair<std::string, std::int32_t>> started;
    std::vector<BoosterDataPtr> running;
    std::shared_ptr<BoosterUpgrade> globalPriceBooster;

    void ClaimShopUpgrade(const ShopUpgrade& upgrade) override {
        claimed.push_back(upgrade.Id());
        Level().purchasedUpgrades.push_back(upgrade.Id());
    }
    BoosterDataPtr StartBooster(const std::shared_ptr<BoosterUpgrade>& booster, std::int32_t index) override {
        started.emplace_back(booster->Id(), index);
        const auto now = engine::Engine::Current().clock().UtcNow();
        if (auto data = GetActiveBoosterData(booster->Id())) { // running: extended
            data->SetEndTime(data->EndTime().AddSeconds(booster->duration));
            return data;
        }
        auto data = std::make_shared<BoosterData>(booster->Id(), now.AddSeconds(booster->duration));
        running.push_back(data);
        return data;
    }
    BoosterDataPtr GetActiveBoosterData(const std::string& id) const override {
        const auto now = engine::Engine::Current().clock().UtcNow();
        for (const auto& data : running)
            if (data->id == id && now < data->EndTime()) return data;
        return nullptr;
    }
    std::shared_ptr<BoosterUpgrade> GlobalPriceBooster() const override { return globalPriceBooster; }
    bool IncrementDeliveryCount(std::int32_t count) override {
        Level().totalDeliveries += count;
        return false;
    }

private:
    static PackagingLevelData& Level() { return *Lazy::gameManager->currentGameData.levelData->Packaging(); }
};

// A game on the 540 x 960 reference screen with the HUD in the game manager's scene, the shipped level
// loaded into a stand-in playfield, and the HUD's shop and advertising seams recorded.
class HudRun : public GameRun {
public:
    explicit HudRun(std::unique_ptr<engine::PreferenceStore> prefs = nullptr,
                    GameManagerSettings settings = {})
        : GameRun(std::move(prefs)) {
        engine.screen().width = 540;
        engine.screen().height = 960;
        RegisterHudTemplates();
        LevelShop::Install(&shop);
        HudAds::Install(&ads);
        hudObject = engine::GameObject::Instantiate(MainHud::TemplateName);
        hud = hudObject->GetComponent<MainHud>();
        Start(std::move(settings));
    }

    PackagingLevelData& level() const { return *manager->currentGameData.levelData->Packaging(); }
    engine::GameObject* Part(const std::string& path) const { return ui_find::Object(hudObject, path); }
    template <class T>
    T* Get(const std::string& path) const {
        return ui_find::Get<T>(hudObject, path);
    }
    std::string TextOf(const std::string& path) const { return Get<engine::Text>(path)->text; }

    // A finger tap at the middle of a widget, as a player gives it, then the frames it takes.
    void TapAt(engine::GameObject* widget, int frames = 2) {
        ASSERT_NE(widget, nullptr);
        auto* rect = widget->GetComponent<engine::RectTransform>();
        engine.input().Tap(rect->screenRect().center());
        Run(frames);
    }
    void Tap(const std::string& path, int frames = 2) { TapAt(Part(path), frames); }

    engine::VirtualClock& clock() { return static_cast<engine::VirtualClock&>(engine.clock()); }

    RecordingLevelShop shop;
    ScriptedAds ads;
    engine::GameObject* hudObject = nullptr;
    MainHud* hud = nullptr;
};
