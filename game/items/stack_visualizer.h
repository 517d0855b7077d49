#pragma once
#include <array>
#include <glm/glm.hpp>
#include <set>

#include "engine/core/ref.h"
#include "game/items/inventory_visualizer.h"

namespace engine {
class GameObject;
}

namespace Kiln::Idle::ItemVisualization {

// A vertical pile under its stack parent; it leans back with its carrier's speed. The pile is laid out
// again only when an entry or the lean changed, and the speed is measured only while a pile layout reads it.
class StackVisualizer : public InventoryVisualizer {
public:
    engine::Ref<engine::Transform> _stackParent;   // authored; the stack's own transform when empty
    engine::Ref<engine::GameObject> _maxIndicator; // authored
    bool _useMaxIndicator = false;                 // authored

    glm::vec3 prevPos{0.0f};
    std::array<float, 5> _lastSpd{};
    int _spdCursor = 0;
    bool _allItemsPlaced = true;
    bool _maxIndicatorOpen = false;
    float Speed = 0.0f; // smoothed carrier speed, units per second
    std::set<const void*> _triggers;

    engine::Transform* StackParent() const;
    // Where the next item lands; made on first use as "Cursor" under the stack parent.
    engine::Transform* StackCursor();
    bool AllItemsPlaced() const { return _allItemsPlaced; }

    using InventoryVisualizer::AddItem;
    Item* RemoveItem(const ProductDefinitionPtr& product, engine::Transform* dest, bool useAnimation,
                     bool fixRotation, ItemCallback animFinishCb = {}) override;
    Item* RemoveItem(Item* item, engine::Transform* dest, bool useAnimation, bool fixRotation,
                     ItemCallback animFinishCb = {}) override;
    void ClearItems(bool useAnimation, bool hideOnly) override;
    void ToggleMax(bool on, const void* key) override;
    void OnItemAddAnimFinishedInternal(const ItemEntry& entry, engine::Transform* target) override;
    engine::Transform* ReserveNextItemDestination() override;

    virtual void UpdateCursor();
    // The per-frame layout; walks the entries only when they or the lean changed, and allocates nothing.
    virtual void UpdateStack();

    // Hangs the pile under `newParent`: replaces the stack parent (forceSwap, or none set yet), else
    // moves the current stack parent under it. Cursor and items follow.
    void MoveStackParent(engine::Transform* newParent, bool forceSwap);

    void Start() override;
    void Update() override;

protected:
    // Sum of the heights of every entry, placed or not.
    float TotalHeight() const;
    // Lays the placed entries out as a vertical leaning pile, unless they and the lean are as last laid out.
    void LayOutPile();
    // Another layout placed the items: the next pile layout places every entry again.
    void ForgetPileLayout() { _pileLaidOut = false; }
    void UpdateAllPlacedAndSpeed();
    void UpdateAllPlaced();
    // A layout that does not lean stops measuring; the next measure starts from where the stack then is.
    void StopTrackingSpeed() { _speedTracked = false; }

private:
    engine::Ref<engine::Transform> _stackCursor;
    std::uint64_t _placedCheckedAt = ~std::uint64_t{0}; // entries version _allItemsPlaced was read at
    std::uint64_t _pileVersion = 0;                     // entries version the pile was laid out at
    float _pileLean = 0.0f;                             // and its lean
    bool _pileLaidOut = false;
    bool _speedTracked = true; // prevPos is last frame's place
};

} // namespace Kiln::Idle::ItemVisualization
