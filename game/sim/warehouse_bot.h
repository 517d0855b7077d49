#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "game/sim/input_tape.h"

class GridObjectTruckSupply;
class PackagingPlayfield;
class Truck;

// Plays the warehouse loop as a player would: drags a waiting truck onto a free bought dock with one finger
// (down on the truck, across the playfield, up over the dock's drop zone) and, between drags, buys the
// cheapest dock level it can afford through the dock popup's buying operation. It decides from what the
// screen shows and acts only through the actions it returns; it draws no random numbers.
class WarehouseBot {
public:
    static constexpr int kDragFrames = 12;     // frames from the truck to the dock
    static constexpr int kRestFrames = 6;      // frames between two gestures
    static constexpr int kBuyEveryFrames = 30; // how often it looks at the prices

    // The actions for the frame about to run.
    std::vector<PlayerAction> Tick(std::int64_t frame);

    std::int64_t dragsStarted() const { return _dragsStarted; }

private:
    bool StartDrag(std::int64_t frame, PackagingPlayfield& playfield, std::vector<PlayerAction>& out);
    void ContinueDrag(std::int64_t frame, std::vector<PlayerAction>& out);
    void BuyCheapestLevel(std::int64_t frame, PackagingPlayfield& playfield, std::vector<PlayerAction>& out);

    glm::vec2 _from{0.0f}, _to{0.0f};
    int _dragStep = -1; // -1: no finger down
    std::int64_t _restUntil = 0;
    std::int64_t _dragsStarted = 0;
};

// The screen point over a truck's and a dock drop zone's colliders, from the main camera; false when
// there is no camera or no collider.
bool ScreenPointOfTruck(const Truck& truck, glm::vec2& screen);
bool ScreenPointOfDropZone(const GridObjectTruckSupply& dock, glm::vec2& screen);
// A dock a drawn path may end on now: bought, shown and without a truck.
bool DockIsFree(const GridObjectTruckSupply& dock);
// Whether a finger over `screen` reaches the dock's drop zone (nothing, such as a leaving truck, on top).
constexpr float kDropCastDistance = 30.0f; // as far as the player input casts
bool DropZoneIsClear(const GridObjectTruckSupply& dock, glm::vec2 screen);
