#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/items/stack_visualizer.h"

namespace Kiln::Idle::ItemVisualization {

// A pile laid out as floors of X × Y cells (X across, Y deep), optionally with a floor plate under
// each floor in use. The cell size follows the footprint of the last item added.
class GridStacker : public StackVisualizer {
public:
    glm::ivec2 _gridSize{0, 0};                    // authored; X × Y <= 0 piles vertically instead
    glm::vec3 _gridElementSize{1.0f};              // authored cell size
    glm::vec3 _gridElementPivot{0.5f, 0.0f, 0.5f}; // authored
    glm::vec3 _floorObjOffset{0.0f};               // authored
    std::string _floorObjPrefab;                   // authored template of a floor plate; empty = none

    glm::vec3 _gridOffset{0.0f};
    std::vector<engine::Ref<engine::GameObject>> _floorObjects;

    bool UseFloorObject() const { return !_floorObjPrefab.empty(); }
    int CellsPerFloor() const { return _gridSize.x * _gridSize.y; }
    // Local position of slot `index` under the stack parent, with the current offset.
    glm::vec3 SlotPosition(int index) const;

    using StackVisualizer::AddItem;
    Item* AddItem(Item* item, engine::Transform* origin, bool useAnimation, bool fixRotation, bool addFirst,
                  ItemCallback animFinishCb = {}) override;
    engine::Transform* ReserveNextItemDestination() override;
    void OnItemAddAnimFinishedInternal(const ItemEntry& entry, engine::Transform* target) override;
    void UpdateCursor() override;
    void UpdateStack() override;

private:
    void ComputeOffset();
    void UpdateFloorObjects();
    void AddFloorObject();
    void RemoveFloorObject();

    // Everything the grid layout reads; while it stays the same the items are already where they belong.
    struct GridLayoutInputs {
        std::uint64_t itemsVersion = 0;
        glm::ivec2 gridSize{0};
        glm::vec3 elementSize{0.0f};
        glm::vec3 elementPivot{0.0f};
        bool operator==(const GridLayoutInputs&) const = default;
    };
    GridLayoutInputs LayoutInputs() const {
        return {ItemsVersion(), _gridSize, _gridElementSize, _gridElementPivot};
    }
    void LayOutGrid();
    // Whether the last frame's update left the grid, its placed flags and its floor plates as this frame's
    // would: nothing they read changed since (an idle stack costs a comparison a frame).
    bool GridUpToDate() const;

    bool _floorTemplateFailed = false; // a missing template is reported once, not every frame
    std::optional<GridLayoutInputs> _laidOutWith;
    bool _updatedWithFloors = false; // whether the last full grid update had floor plates to keep
};

} // namespace Kiln::Idle::ItemVisualization
