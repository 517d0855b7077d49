#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}
class GridObjectTruckSupply;
class PackagingPlayfield;
class Truck;

// Drives the trucks as a player would: drags a waiting truck onto a free bought dock with one finger (down on
// the truck, across the playfield, up over the dock's drop zone); a claimed mascot goes first, the same way,
// onto a bought dock without one. It decides from what the screen shows
// (a truck covered by a popup or the tutorial's cover is out of reach), acts only through the engine's
// input, and draws no random numbers.
class WarehouseBot {
public:
    static constexpr int kDragFrames = 12; // frames from the truck to the dock
    static constexpr int kRestFrames = 6;  // frames between two gestures
    static constexpr int kFinger = 0;

    // Queues this frame's finger events; false when it has nothing to do now.
    bool Tick(std::int64_t frame, engine::Input& input);
    // A finger is down (or has just lifted): other players wait.
    bool busy(std::int64_t frame) const { return _dragStep >= 0 || frame < _restUntil; }

    std::int64_t dragsStarted() const { return _dragsStarted; }
    std::int64_t mascotDrags() const { return _mascotDrags; }

private:
    bool StartDrag(PackagingPlayfield& playfield, engine::Input& input);
    bool StartMascotDrag(PackagingPlayfield& playfield, engine::Input& input);
    void PressAt(glm::vec2 from, engine::Input& input);
    void ContinueDrag(std::int64_t frame, engine::Input& input);

    glm::vec2 _from{0.0f}, _to{0.0f};
    int _dragStep = -1; // -1: no finger down
    std::int64_t _restUntil = 0;
    std::int64_t _dragsStarted = 0;
    std::int64_t _mascotDrags = 0;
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
