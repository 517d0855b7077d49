/*
 * Sets up a level's cells and the objects standing on them. CreateGridsForPathFinding makes the
 * nodes, applies the level's walkability and puts the path finder over them; AddGridObjects runs
 * the records through CreateGridObject and gathers the results under one parent. Both place things
 * with GetGridLocalWorldPosition, so a marker and an object of the same cell coincide. These
 * positions are local to the playfield, so moving it with SetPlayFieldPos carries its children
 * along.
 */
#include "game/playfield/play_field.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/facing.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/grid/level_walkability.h"
#include "game/playfield/pathfinding/node_grid.h"
#include "game/products/product_repo.h"

void PlayField::Awake() {
    // Levels resolve their products through the repository as soon as they load.
    ProductRepo::Install();
}

void PlayField::LoadLevel(const LevelDataPtr& /*levelData*/) {}

// Row comes first here, while in the 3D positions the column is x and the row z: with xGridSize 2
// and yGridSize 3, cell (1, 2) is (3, 4) here and (4, itemHeight, 3) there.
glm::vec2 PlayField::GetGridNodePosition(int rowIdx, int colIdx) const {
    return {static_cast<float>(rowIdx) * yGridSize, static_cast<float>(colIdx) * xGridSize};
}

glm::vec3 PlayField::GetGridLocalWorldPosition(int rowIdx, int colIdx) const {
    return {static_cast<float>(colIdx) * xGridSize, itemHeight, static_cast<float>(rowIdx) * yGridSize};
}

glm::vec3 PlayField::GetGridWorldPosition(int rowIdx, int colIdx) const {
    return transform()->TransformPoint(GetGridLocalWorldPosition(rowIdx, colIdx));
}

void PlayField::SetPlayFieldPos(const LevelData& levelData) {
    // A level 10 wide and 8 high moves it by (-4.5, 0, -4). The shift is added to the present
    // position, so a second call moves it again.
    transform()->localPosition += glm::vec3(-(static_cast<float>(levelData.width) * 0.5f - 0.5f), 0.0f,
                                            -(static_cast<float>(levelData.height) * 0.5f));
}

void PlayField::CreateGridsForPathFinding(const LevelData& levelData, bool createPathObjects) {
    if (!gridArea.empty()) {
        // Appending a second level's rows would leave a grid the path finder can't read.
        engine::Engine::Current().log().Error("[LEVEL] {0}: the path-finding grid is already built",
                                              gameObject()->name());
        return;
    }
    gridArea = MakeNodeGrid(levelData.width, levelData.height, xGridSize, yGridSize);
    if (createPathObjects && !pathObject.empty()) {
        auto& resources = engine::Engine::Current().resources();
        for (auto& row : gridArea)
            for (Node& node : row) {
                engine::GameObject* marker = resources.InstantiateTemplate(pathObject, transform());
                // A marker that can't be made leaves its node's pathGO unset; the search doesn't
                // depend on it.
                if (!marker) continue;
                marker->transform()->localPosition = GetGridLocalWorldPosition(node.row, node.col);
                marker->SetActive(false);
                node.pathGO = marker;
            }
    }
    ApplyLevelWalkability(gridArea, levelData);
    // The finder refers to gridArea instead of keeping a copy, so walkability written there later
    // counts from the next search on.
    astarPathFinder = std::make_unique<Astar>(gridArea);
    astarPathFinder->IsDiagonalEnabled = true;
}

void PlayField::AddGridObjects(const LevelData& levelData) {
    if (!_gridParent) {
        engine::GameObject* grid = engine::GameObject::Create("Grid", transform());
        // An identity local transform keeps cell positions under this parent equal to those under
        // the playfield.
        grid->transform()->localPosition = glm::vec3(0.0f);
        grid->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        grid->transform()->localScale = glm::vec3(1.0f);
        _gridParent = grid;
    }
    for (const GridObjectDataPtr& record : levelData.gridObjects) {
        // Null records and other record types are passed over, and a failed creation doesn't stop
        // the rest.
        if (!record || record->gridObjectType != GridObjectType::GridObject) continue;
        if (GridObject* created = CreateGridObject(record))
            created->transform()->SetParent(_gridParent->transform(), true);
    }
}

float PlayField::RotationDegrees(Direction rotation) {
    switch (rotation) {
    case Direction::Up:
        return 180.0f;
    case Direction::Right:
        return 90.0f;
    case Direction::Down:
        return 0.0f;
    case Direction::Left:
        return 270.0f;
    }
    // A value not listed above is turned like Down.
    return 0.0f;
}

GridObject* PlayField::CreateGridObject(const GridObjectDataPtr& gridObjectData) {
    auto& log = engine::Engine::Current().log();
    if (!gridObjectData) return nullptr;
    const GridObjectData& record = *gridObjectData;
    engine::GameObject* instance =
        engine::Engine::Current().resources().InstantiateTemplate(record.prefabName, transform());
    if (!instance) {
        log.Error("[LEVEL] grid object {0} at ({1}, {2}): no template \"{3}\"", record.index, record.row,
                  record.col, record.prefabName);
        return nullptr;
    }
    auto* gridObject = instance->GetComponent<GridObject>();
    if (!gridObject) {
        log.Error("[LEVEL] template \"{0}\" has no grid object", record.prefabName);
        // Without this the unusable instance would stay in the scene under the playfield.
        engine::Engine::Current().DestroyImmediate(instance);
        return nullptr;
    }
    gridObject->rowIdx = record.row;
    gridObject->colIdx = record.col;
    instance->transform()->localPosition = GetGridLocalWorldPosition(record.row, record.col);
    gridObject->index = record.index;

    for (const ActionNodeDataPtr& nodeData : record.actionNodes) {
        if (!nodeData) continue;
        auto* node = instance->AddComponent<ActionNode>();
        node->actionType = nodeData->actionType;
        // offsetX counts rows and offsetY columns, unlike positions, where x follows the column.
        node->rowOffsetIdx = nodeData->offsetX;
        node->colOffsetIdx = nodeData->offsetY;
        node->occupationCapacity = 1;
        // Passing false asks for the repository's shared working copy, not the stored original; an
        // empty name gives null.
        node->productDefinition = ProductRepo::Get(nodeData->productDefinitionName, false);
    }

    // The record sets the heading; the template's own tilt is kept, in the order actors turn with.
    instance->transform()->localRotation =
        FacingRotation(instance->transform()->localRotation, RotationDegrees(record.rotation));

    // The hook comes after placing, action nodes and turning, so both it and Init find those done.
    PrepareGridObject(*gridObject);
    gridObject->Init(this, gridObjectData);
    return gridObject;
}
