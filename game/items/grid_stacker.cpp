/*
 * Places stacked items on a grid that fills along x, then z, then upward, with an optional plate
 * for each started floor. A grid without cells falls back to the base class's pile. UpdateStack
 * drives the layout and returns early while the entries and the grid match what it last saw; the
 * cursor marks the slot for the next item. ComputeOffset has to run before SlotPosition, which
 * reads the stored offset.
 */
#include "game/items/grid_stacker.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace Kiln::Idle::ItemVisualization {

namespace {
constexpr float kPlateSeconds = 0.25f;
} // namespace

void GridStacker::ComputeOffset() {
    // Centres the grid in x and z for elements whose pivot is 0.5. Four columns of width 1 give an
    // offset of -1, and SlotPosition then puts them at -1.5, -0.5, 0.5 and 1.5.
    const glm::vec3& s = _gridElementSize;
    _gridOffset = glm::vec3(-s.x * (static_cast<float>(_gridSize.x) * 0.5f - 1.0f), 0.0f,
                            -s.z * (static_cast<float>(_gridSize.y) * 0.5f - 1.0f));
}

glm::vec3 GridStacker::SlotPosition(int index) const {
    // This must be above 0, which UpdateCursor and UpdateStack check first. With 8 cells per floor
    // and 4 columns, index 13 is floor 1, cell 5, row 1, column 1.
    const int cells = CellsPerFloor();
    const int floor = index / cells;
    const int cell = index % cells;
    const int row = cell / _gridSize.x;
    const int column = cell % _gridSize.x;
    const glm::vec3& s = _gridElementSize;
    const glm::vec3& q = _gridElementPivot;
    return {_gridOffset.x + s.x * static_cast<float>(column) - s.x * q.x,
            _gridOffset.y + s.y * static_cast<float>(floor) - s.y * q.y,
            _gridOffset.z + s.z * static_cast<float>(row) - s.z * q.z};
}

Item* GridStacker::AddItem(Item* item, engine::Transform* origin, bool useAnimation, bool fixRotation,
                           bool addFirst, ItemCallback animFinishCb) {
    Item* added =
        StackVisualizer::AddItem(item, origin, useAnimation, fixRotation, addFirst, std::move(animFinishCb));
    if (added && added->_stackingBounds) _gridElementSize = added->Size();
    return added;
}

engine::Transform* GridStacker::ReserveNextItemDestination() {
    engine::Transform* cursor = StackCursor();
    // The cursor moves on as items are added, so the destination is a separate object with the
    // cursor's present pose. OnItemAddAnimFinishedInternal destroys it.
    engine::GameObject* target = engine::GameObject::Create("_gridTempTarget", StackParent());
    target->transform()->SetPosition(cursor->position());
    target->transform()->SetRotation(cursor->rotation());
    target->transform()->localScale = cursor->localScale;
    return target->transform();
}

void GridStacker::OnItemAddAnimFinishedInternal(const ItemEntry& entry, engine::Transform* target) {
    StackVisualizer::OnItemAddAnimFinishedInternal(entry, target);
    // The transforms ruled out here are the stacker's own and are used again, so only a separate
    // target may go.
    if (target && target != transform() && target != StackCursor() && target != StackParent())
        engine::Engine::Current().Destroy(target->gameObject());
}

void GridStacker::UpdateCursor() {
    ComputeOffset();
    if (CellsPerFloor() <= 0) {
        StackVisualizer::UpdateCursor();
        return;
    }
    // Slots count from 0, so the item count is the index of the first slot after the existing
    // items.
    StackCursor()->localPosition = SlotPosition(ItemCount());
}

// The offset, the slots, the placed flags and the plate count all follow from the entries (their version)
// and the authored grid; the last update already made them so while those are what it saw.
bool GridStacker::GridUpToDate() const {
    return _laidOutWith && _laidOutWith->itemsVersion == ItemsVersion() && CellsPerFloor() > 0 &&
           _updatedWithFloors == UseFloorObject() && *_laidOutWith == LayoutInputs();
}

void GridStacker::UpdateStack() {
    if (GridUpToDate()) return;
    ComputeOffset();
    if (CellsPerFloor() <= 0) {
        LayOutPile();
        // Forgetting the grid inputs forces a fresh layout once the grid has cells again.
        _laidOutWith.reset();
        UpdateAllPlacedAndSpeed();
    } else {
        // Only a pile leans, so only a pile needs its carrier's speed.
        LayOutGrid();
        ForgetPileLayout();
        StopTrackingSpeed();
        UpdateAllPlaced();
    }
    UpdateFloorObjects();
    _updatedWithFloors = UseFloorObject();
}

// A slot depends on its index and the grid alone, so the items only move when an entry or the grid
// changes; an item that is gone keeps nobody else's slot.
void GridStacker::LayOutGrid() {
    const GridLayoutInputs inputs = LayoutInputs();
    if (_laidOutWith == inputs) return;
    for (std::size_t k = 0; k < _items.size(); ++k) {
        const ItemEntry& entry = _items[k];
        // A skipped entry still uses up its index, so the items after it stay in their slots.
        if (!entry.placed) continue;
        if (Item* item = entry.live()) item->transform()->localPosition = SlotPosition(static_cast<int>(k));
    }
    _laidOutWith = inputs;
}

void GridStacker::UpdateFloorObjects() {
    const int cells = CellsPerFloor();
    if (!UseFloorObject() || cells <= 0) return;
    // Rounds up: 17 items with 8 cells need (17 + 7) / 8 = 3 plates, and 0 items need none.
    const std::size_t required = static_cast<std::size_t>((ItemCount() + cells - 1) / cells);
    while (_floorObjects.size() != required) {
        if (_floorObjects.size() < required) {
            // Without this exit a template that cannot be instantiated would keep the loop running
            // forever.
            if (_floorTemplateFailed) return;
            AddFloorObject();
        } else {
            RemoveFloorObject();
        }
    }
}

void GridStacker::AddFloorObject() {
    engine::GameObject* plate = engine::GameObject::Instantiate(_floorObjPrefab, StackParent());
    if (!plate) {
        _floorTemplateFailed = true;
        return;
    }
    engine::Transform* t = plate->transform();
    const float p = static_cast<float>(_floorObjects.size());
    t->localPosition = _floorObjOffset + glm::vec3(0.0f, _gridElementSize.y * p, 0.0f);
    t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 scale = t->localScale;
    t->localScale = glm::vec3(0.0f);
    engine::DOScale(t, scale, kPlateSeconds).SetEase(engine::Ease::OutBack);
    _floorObjects.emplace_back(plate);
}

void GridStacker::RemoveFloorObject() {
    engine::Ref<engine::GameObject> plate = _floorObjects.back();
    // Leaves the list at once so that UpdateFloorObjects sees the new count, while the object
    // itself lives on until its shrink tween ends.
    _floorObjects.pop_back();
    engine::GameObject* go = plate.get();
    if (!go) return;
    engine::DOScale(go->transform(), 0.0f, kPlateSeconds).SetEase(engine::Ease::InBack).OnComplete([plate] {
        // The plate may have been destroyed during the tween, so the reference is looked up again.
        if (auto* dying = plate.get()) engine::Engine::Current().Destroy(dying);
    });
}

} // namespace Kiln::Idle::ItemVisualization
