#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/stats/stats_holder.h"
#include "game/playfield/pathfinding/astar.h"
#include "game/playfield/pathfinding/node.h"
#include "game/state/level_data.h"

class Actor;
class GridObject;

namespace engine {
class GameObject;
}

// Turns a level into a playable grid: centres the grid on the playfield, builds the path-finding grid with
// each cell's walkability, and creates a scene object for every placed grid object from its template.
// Cell (row, col) stands at local (col * xGridSize, itemHeight, row * yGridSize); nothing is rotated.
// A placed object's heading comes from its record, its tilt from its template (see grid/facing.h).
class PlayField : public engine::Component, public Kiln::EffectsSystem::IStatsHolder {
public:
    LevelDataPtr currentLevelData;            // set by the derived playfield's LoadLevel
    std::unique_ptr<Astar> astarPathFinder;   // over gridArea
    std::string pathObject;                   // authored: optional per-cell marker template
    std::vector<std::string> actorPrefabList; // authored: actor templates the derived playfield creates
    std::vector<Actor*> employeeActorList;
    float xGridSize = 1.0f; // authored; path finding works in cells only with both sizes 1
    float yGridSize = 1.0f;
    float itemHeight = 0.0f;
    NodeGrid gridArea; // gridArea[row][col]

    // The derived playfield loads the level; the base does nothing.
    virtual void LoadLevel(const LevelDataPtr& levelData);

    // (row * yGridSize, col * xGridSize): the position the path finder takes.
    glm::vec2 GetGridNodePosition(int rowIdx, int colIdx) const;
    glm::vec3 GetGridLocalWorldPosition(int rowIdx, int colIdx) const;
    glm::vec3 GetGridWorldPosition(int rowIdx, int colIdx) const;

    // Moves the playfield by -(width / 2 - 0.5) along x and -(height / 2) along z from where it stands.
    void SetPlayFieldPos(const LevelData& levelData);
    // Builds gridArea and astarPathFinder; a playfield builds its grid once (later calls are refused,
    // logged).
    void CreateGridsForPathFinding(const LevelData& levelData, bool createPathObjects);
    // One object per GridObject record, in record order, under the "Grid" object.
    void AddGridObjects(const LevelData& levelData);
    // The record's template instance, placed, with the record's action nodes, turned and initialized; null
    // (logged) when the template is missing or builds no grid object.
    GridObject* CreateGridObject(const GridObjectDataPtr& gridObjectData);
    // Called for each created grid object right before its Init, so the playfield that composes the
    // stations can hand them what they need; the base hands nothing.
    virtual void PrepareGridObject(GridObject& /*gridObject*/) {}

    // The y angle (degrees) a record's rotation gives: Up 180, Right 90, Down 0, Left 270.
    static float RotationDegrees(Direction rotation);

    engine::GameObject* gridParent() const { return _gridParent.get(); }

    void Awake() override;
    // The base playfield has no stats of its own.
    void DescribeStats(Kiln::EffectsSystem::StatTable& /*table*/) override {}

private:
    engine::Ref<engine::GameObject> _gridParent;
};
