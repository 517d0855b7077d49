#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

class GridObject;

// An authored grouping of grid objects with their cell offsets; nothing in the game reads it.
class GridObjectGroup : public engine::Component {
public:
    std::vector<glm::ivec2> gridOffsetIdxList;
    std::vector<GridObject*> gridObjects;
};
