#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/loop/loop_game.h"
#include "engine/core/ref.h"
#include "engine/time/clock.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/movable_booster_manager.h"
#include "game/level/offers/offer_popups.h"
#include "game/level/offers/parking_assistant.h"
#include "game/products/product_definition_qz.h"
#include "game/state/packaging_level_data.h"

namespace offers_test {

// Stands in for the HUD's popups: notes what each tap opened and does what opening does (a mascot's
// popup puts it in its Popup state); the test answers.
class RecordingPopups final : public IOfferPopups {
public:
    void ShowMascotPopup(Mascot* mascot, const ProductDefinitionQZ*) override {
        mascots.emplace_back(mascot);
        if (mascot) mascot->SetState(MascotState::Popup);
    }
    void ShowParkingAssistantPopup(ParkingAssistant* assistant) override {
        assistants.emplace_back(assistant);
    }
    void ShowMoneyBagPopup(MoneyBag* bag) override { bags.emplace_back(bag); }

    std::vector<engine::Ref<Mascot>> mascots;
    std::vector<engine::Ref<ParkingAssistant>> assistants;
    std::vector<engine::Ref<MoneyBag>> bags;
};

// The whole game at a chosen level, played through the engine's touches, with the popups recorded.
class OffersGame : public LoopGame {
public:
    explicit OffersGame(std::unique_ptr<engine::MemoryPreferenceStore> prefs = nullptr)
        : LoopGame(std::move(prefs)) {
        OfferPopups::Install(&popups);
    }
    ~OffersGame() { OfferPopups::Install(nullptr); }

    // The game started and moved to the level (0 = the first city).
    void StartLevel(int levelNo) {
        Start();
        if (levelNo != manager->currentGameData.levelNo) {
            manager->currentGameData.levelNo = levelNo;
            manager->currentGameData.levelData = manager->GetLevelData(levelNo);
            manager->LoadPlayfield(true);
        }
        Run(20);
        ASSERT_TRUE(RunUntil([this] { return manager->levelLoaded() && playfield() && area(); }, 2.0));
        // The initial fill is over: the truck count moves only when a test moves it.
        ASSERT_TRUE(
            RunUntil([this] { return IsWaitingTruck(TruckAt(0)) && IsWaitingTruck(TruckAt(1)); }, 5.0));
    }

    MovableBoosterManager* mascots() const { return playfield()->boosterManager.get(); }
    ParkingAssistant* assistant() const { return dynamic_cast<ParkingAssistant*>(area()->parkingAssistant); }
    std::vector<Mascot*> Shown() const { return engine.FindObjectsOfType<Mascot>(); }
    engine::VirtualClock& clock() { return dynamic_cast<engine::VirtualClock&>(engine.clock()); }

    // The level's product with the id.
    ProductDefinitionQZ* Product(const std::string& id) const {
        for (const auto& product : *playfield()->LevelData()->products)
            if (product->Data().ProductID() == id) return product.get();
        return nullptr;
    }
    GridObjectTruckSupply* BoughtDock(int nth) {
        int seen = 0;
        for (GridObjectTruckSupply* dock : Docks())
            if (dock->Purchased() && seen++ == nth) return dock;
        return nullptr;
    }
    // Opens and buys the first `count` docks, as service point upgrades and the dock popup would.
    void BuyDocks(int count) {
        playfield()->servicePointCount.UpdateBaseValue(static_cast<double>(count), true);
        Run(2);
        for (GridObjectTruckSupply* dock : Docks())
            if (dock->index < count && !dock->Purchased()) dock->Purchase();
        Run(2);
    }

    void TapWorld(glm::vec3 world) {
        engine.input().Tap(Screen(world));
        Run(2);
    }
    // A mascot shown at the idle point and claimed through its popup (free), then standing at the start.
    Mascot* ClaimedMascot(ProductDefinitionQZ* product) {
        Mascot* mascot = mascots()->SpawnMascot(product);
        if (!mascot) return nullptr;
        TapWorld(mascot->transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f));
        if (popups.mascots.empty() || popups.mascots.back().get() != mascot) return nullptr;
        mascot->Activate();
        engine::Ref<Mascot> ref(mascot);
        RunUntil([ref] { return !ref || ref->DrawState() == 0; }, 2.0);
        return ref.get();
    }
    // Drags from the mascot along the road row into the dock's drop zone.
    void DragMascotTo(const Mascot& mascot, const GridObjectTruckSupply& dock) {
        const glm::vec3 from = mascot.transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f);
        const glm::vec3 zone = DropZone(dock);
        const float laneZ = zone.z + 2.0f;
        DragAlong({from, {from.x, 0.0f, laneZ}, {zone.x, 0.0f, laneZ}, {zone.x, 0.0f, zone.z}});
    }
    // A claimed mascot dragged to the dock until it boosts there.
    Mascot* BoostingMascot(ProductDefinitionQZ* product, GridObjectTruckSupply& dock) {
        engine::Ref<Mascot> mascot = ClaimedMascot(product);
        if (!mascot) return nullptr;
        DragMascotTo(*mascot, dock);
        RunUntil([mascot] { return !mascot || mascot->state() == MascotState::Boosting; }, 20.0);
        return mascot && mascot->state() == MascotState::Boosting ? mascot.get() : nullptr;
    }

    RecordingPopups popups;
};

} // namespace offers_test
