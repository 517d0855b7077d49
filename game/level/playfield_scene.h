#pragma once
#include <string>

namespace engine {
class Engine;
}

// The playfield scene of a level and the templates it instantiates: the main camera looking down on the
// grid, the packaging playfield with its truck area (waiting places on the road strip), the player input,
// the path drawer over an invisible drawing plane on "DrawLayer", the income tracker, the truck template
// and the grid-object templates.
namespace PlayfieldScene {

constexpr const char* TruckTemplate = "Truck";
constexpr const char* ForkliftTemplate = "ForkliftEmployee";
// Waiting places of the truck area: one row beyond the road, on these columns.
constexpr int kTruckPlaceRow = 35;
constexpr int kTruckPlaceColumns[] = {12, 10, 8, 6};
// New trucks appear this far further out and slide in.
constexpr float kTruckSpawnDistance = 8.0f;

// Registers the scene under `sceneName` and the truck and environment templates with the engine.
void Register(engine::Engine& engine, const std::string& sceneName = "Playfield");
// The truck template alone (tests that build their own scene).
void RegisterTruckTemplate(engine::Engine& engine);

} // namespace PlayfieldScene
