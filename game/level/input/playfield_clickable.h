#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

class GridObjectTruckSupply;
namespace engine {}

// A booster object on the playfield that a tap triggers (the parking assistant, a money bag, the mascot).
class PlayfieldClickable : public engine::Component {
public:
    virtual void Clicked() = 0;
};

// The movable booster's draggable side: dragged like a truck onto a dock, where it then stands.
class MovableObject : public engine::Component {
public:
    // 0 while it can be picked up and drawn.
    virtual int DrawState() const = 0;
    virtual void SetSupplyGridObject(GridObjectTruckSupply* dock) = 0;
    virtual void MoveAlongPath(std::vector<glm::vec3> points, engine::LineRenderer* line) = 0;
};
