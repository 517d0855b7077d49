#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/actors/truck.h"
#include "game/items/grid_stacker.h"
#include "game/items/item_templates.h"
#include "game/level/packaging_playfield.h"
#include "game/level/playfield_scene.h"
#include "game/playfield/grid/action_node.h"
#include "game/products/product_definition_qz.h"
#include "game/products/product_repo.h"
#include "game/startup/game_hook_providers.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/testing/frame_stepping.h"

namespace stations_test {

// The shipped first level, loaded by the game manager into the real playfield scene, headless. Trucks
// are made from the truck template and sent with the truck's own drive to a free dock.
class Level1Test : public ::testing::Test {
protected:
    Level1Test() : engine(Options()) {
        if (std::getenv("STATIONS_TEST_LOG")) engine.log().SetConsoleLevel(engine::LogLevel::Info);
        RegisterItemTemplates();
        PlayfieldScene::Register(engine);
        InstallGameHookProviders();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        RunUntil([this] { return manager->levelLoaded(); }, 2.0);
    }

    PackagingPlayfield* playfield() const { return Lazy::PlayField.As<PackagingPlayfield>(); }
    // By grid index; hidden docks too.
    std::vector<GridObjectTruckSupply*> Docks() const {
        return game_testing::ByGridIndex<GridObjectTruckSupply>();
    }
    std::vector<GridObjectDelivery*> Stations() const {
        return game_testing::ByGridIndex<GridObjectDelivery>();
    }
    GridObjectTruckSupply& Dock(int index) const { return *Docks().at(static_cast<std::size_t>(index)); }

    // The level's raw product (level 1 has one).
    ProductDefinitionPtr Raw() const { return playfield()->LevelData()->products->front(); }

    // A truck of `items` raw items that drives to a free purchased dock by itself.
    Truck* SendTruck(int items) {
        engine::GameObject* object = engine::GameObject::Instantiate(PlayfieldScene::TruckTemplate);
        auto* truck = object->GetComponent<Truck>();
        truck->BindLevel(playfield()); // as the truck area binds the trucks it makes
        object->transform()->SetPosition(playfield()->GetGridWorldPosition(34, 6));
        truck->Init(Raw(), items);
        // The grid walk's speed, which the truck template does not author yet.
        if (truck->actorSpeed.Value() <= 0.0) truck->actorSpeed.UpdateBaseValue(6.0, true);
        truck->state = TruckState::WaitingForDraw;
        truck->FindPathWithHelper();
        return truck;
    }
    // Runs until the truck has parked at its dock.
    bool Park(Truck* truck) {
        engine::Ref<Truck> ref(truck);
        return RunUntil([ref] { return !ref || ref->state == TruckState::Unloading; }, 20.0) && ref;
    }

    void Run(int frames) { game_testing::StepFrames(engine, frames); }
    void RunSeconds(double seconds) { game_testing::StepSeconds(engine, seconds); }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        return game_testing::StepUntil(engine, condition, maxSeconds);
    }

    engine::Engine engine;
    GameManager* manager = nullptr;

private:
    static engine::Engine::Options Options() {
        engine::Engine::Options options;
        options.seed = 11;
        options.prefs = std::make_unique<engine::MemoryPreferenceStore>();
        return options;
    }
};

} // namespace stations_test
