#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/actors/truck.h"
#include "game/level/packaging_playfield.h"
#include "game/level/playfield_scene.h"
#include "game/level/truck_area/truck_area.h"
#include "game/startup/game_hook_providers.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/testing/frame_stepping.h"
#include "services/testing/recording_analytics_manager.h"

// A truck standing at its place, ready to be drawn.
inline bool IsWaitingTruck(const Truck* truck) {
    return truck && truck->state == TruckState::WaitingForDraw;
}

// The whole game, headless, as a player runs it: the game manager loads the saved game (or a fresh one)
// and the playfield scene; the player acts only through the engine's scripted touches at the screen points
// the main camera gives for world positions.
class LoopGame {
public:
    explicit LoopGame(std::unique_ptr<engine::MemoryPreferenceStore> prefs = nullptr)
        : engine(Options(std::move(prefs))) {
        PlayfieldScene::Register(engine);
        InstallGameHookProviders();
        analyticsScope = std::make_unique<Kiln::Core::ScopedAnalyticsManager>(analytics);
    }

    // Starts the game and runs until the level is in place.
    GameManager* Start() {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        RunUntil([this] { return manager->levelLoaded(); }, 2.0);
        return manager;
    }

    PackagingPlayfield* playfield() const { return Lazy::PlayField.As<PackagingPlayfield>(); }
    TruckArea* area() const { return playfield()->truckArea.get(); }
    Truck* TruckAt(int place) const { return area()->truckNodes.at(place)->occupiedTruck.get(); }
    // The docks in level order (their grid index), hidden ones too.
    std::vector<GridObjectTruckSupply*> Docks() const {
        return game_testing::ByGridIndex<GridObjectTruckSupply>();
    }

    void Run(int frames) { game_testing::StepFrames(engine, frames); }
    void RunSeconds(double seconds) { game_testing::StepSeconds(engine, seconds); }
    // Runs frames until the condition holds; false when it did not within `maxSeconds`.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        return game_testing::StepUntil(engine, condition, maxSeconds);
    }

    glm::vec2 Screen(glm::vec3 world) const {
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }

    // The world centre of the dock's drop zone.
    static glm::vec3 DropZone(const GridObjectTruckSupply& dock) {
        for (auto* collider : dock.gameObject()->GetComponentsInChildren<engine::BoxCollider>(true))
            if (collider->gameObject()->CompareTag("DrawCollider"))
                return collider->transform()->TransformPoint(collider->center);
        return dock.transform()->position();
    }

    // A finger put down at the first point, moved through the others (about `framesPerUnit` frames per
    // world unit) and lifted.
    void DragAlong(const std::vector<glm::vec3>& points, float framesPerUnit = 8.0f) {
        auto& input = engine.input();
        input.PressFinger(0, Screen(points.front()));
        engine.Step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            const int frames =
                std::max(1, static_cast<int>(glm::length(points[i] - points[i - 1]) * framesPerUnit));
            for (int f = 1; f <= frames; ++f) {
                input.MoveFinger(
                    0, Screen(points[i - 1] + (points[i] - points[i - 1]) * (float(f) / float(frames))));
                engine.Step();
            }
        }
        input.ReleaseFinger(0);
        engine.Step();
    }

    // Draws a path from the truck towards the road row in front of the docks, along it, and into the
    // dock's drop zone, so the finger crosses no other dock on the way.
    void DrawTruckTo(const Truck& truck, const GridObjectTruckSupply& dock) {
        const glm::vec3 from = truck.transform()->position();
        const glm::vec3 zone = DropZone(dock);
        const float laneZ = zone.z + 2.0f; // the road beyond the drop zones
        DragAlong({from, {from.x, 0.0f, laneZ}, {zone.x, 0.0f, laneZ}, {zone.x, 0.0f, zone.z}});
    }

    // A copy of this run's stored data, to start the game again from it.
    std::unique_ptr<engine::MemoryPreferenceStore> SavedData() {
        auto copy = std::make_unique<engine::MemoryPreferenceStore>();
        auto& store = dynamic_cast<engine::MemoryPreferenceStore&>(engine.prefs());
        for (const auto& [key, value] : store.values())
            std::visit([&copy, &key](const auto& v) { Store(*copy, key, v); }, value);
        return copy;
    }

    engine::Engine engine;
    testing_support::RecordingAnalyticsManager analytics;
    std::unique_ptr<Kiln::Core::ScopedAnalyticsManager> analyticsScope;
    GameManager* manager = nullptr;

private:
    static void Store(engine::MemoryPreferenceStore& s, const std::string& k, int v) { s.SetInt(k, v); }
    static void Store(engine::MemoryPreferenceStore& s, const std::string& k, float v) { s.SetFloat(k, v); }
    static void Store(engine::MemoryPreferenceStore& s, const std::string& k, const std::string& v) {
        s.SetString(k, v);
    }
    static engine::Engine::Options Options(std::unique_ptr<engine::MemoryPreferenceStore> prefs) {
        engine::Engine::Options options;
        options.seed = 7;
        options.prefs = prefs ? std::move(prefs) : std::make_unique<engine::MemoryPreferenceStore>();
        return options;
    }
};
