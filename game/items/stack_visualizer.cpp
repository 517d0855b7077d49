/*
 * Stacks items into a leaning pile and tracks where the next one lands. Adding and removing
 * entries is left to InventoryVisualizer; the overrides here then move the cursor to the new top.
 * Each Update lays out the pile first and measures the carrier's speed afterwards, so the lean
 * follows the speed smoothed up to the previous frame. The entries version ties the parts
 * together: layout and placed check repeat their walk only when it, or for the layout the lean,
 * has changed.
 */
#include "game/items/stack_visualizer.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Kiln::Idle::ItemVisualization {

engine::Transform* StackVisualizer::StackParent() const {
    engine::Transform* parent = _stackParent.get();
    return parent ? parent : transform();
}

// Creates the cursor on first use, and again if the referenced one is gone, so callers need no
// null check. Its height is not set here; that is left to UpdateCursor.
engine::Transform* StackVisualizer::StackCursor() {
    if (engine::Transform* cursor = _stackCursor.get()) return cursor;
    engine::GameObject* go = engine::GameObject::Create("Cursor", StackParent());
    go->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    _stackCursor = go->transform();
    return go->transform();
}

Item* StackVisualizer::RemoveItem(const ProductDefinitionPtr& product, engine::Transform* dest,
                                  bool useAnimation, bool fixRotation, ItemCallback animFinishCb) {
    Item* item =
        InventoryVisualizer::RemoveItem(product, dest, useAnimation, fixRotation, std::move(animFinishCb));
    // Must follow the base call, because TotalHeight sums the entries as they stand at that
    // moment.
    UpdateCursor();
    return item;
}

Item* StackVisualizer::RemoveItem(Item* item, engine::Transform* dest, bool useAnimation, bool fixRotation,
                                  ItemCallback animFinishCb) {
    Item* removed =
        InventoryVisualizer::RemoveItem(item, dest, useAnimation, fixRotation, std::move(animFinishCb));
    UpdateCursor();
    return removed;
}

void StackVisualizer::ClearItems(bool useAnimation, bool hideOnly) {
    InventoryVisualizer::ClearItems(useAnimation, hideOnly);
    UpdateCursor();
}

// Hands out the cursor itself, not a fixed point, so the destination shifts whenever UpdateCursor
// runs.
engine::Transform* StackVisualizer::ReserveNextItemDestination() {
    return StackCursor();
}

void StackVisualizer::OnItemAddAnimFinishedInternal(const ItemEntry& entry, engine::Transform*) {
    // A landed item hangs under the stack parent rather than the cursor, which keeps moving as the
    // pile's height changes.
    if (Item* item = entry.live()) item->transform()->SetParent(StackParent(), true);
    UpdateCursor();
}

// Entries still in flight count too, so the cursor already leaves room for them. Entries whose
// item is gone add nothing.
float StackVisualizer::TotalHeight() const {
    float height = 0.0f;
    for (const ItemEntry& entry : _items)
        if (const Item* item = entry.live()) height += item->Height();
    return height;
}

void StackVisualizer::UpdateCursor() {
    StackCursor()->localPosition = glm::vec3(0.0f, TotalHeight(), 0.0f);
}

// With forceSwap or no stack parent, later calls to StackParent return `newParent`. Otherwise the
// existing stack parent stays the pile's root and is only moved under `newParent`, so StackParent
// returns the same transform as before.
void StackVisualizer::MoveStackParent(engine::Transform* newParent, bool forceSwap) {
    if (forceSwap || !_stackParent)
        _stackParent = newParent;
    else
        _stackParent->SetParent(newParent, true);
    engine::Transform* parent = StackParent();
    if (engine::Transform* cursor = _stackCursor.get()) cursor->SetParent(parent, true);
    for (const ItemEntry& entry : _items)
        if (Item* item = entry.live()) item->transform()->SetParent(parent, false);
}

void StackVisualizer::Start() {
    _maxIndicatorOpen = false;
    // Measuring from here, not from the origin, keeps the first frame from reading as a huge speed.
    prevPos = transform()->position();
    UpdateCursor();
}

void StackVisualizer::Update() {
    UpdateStack();
}

void StackVisualizer::LayOutPile() {
    const auto& config = StackingConfig();
    const float n = static_cast<float>(_items.size());
    const float lean = config.MaxSpeed > 0.0f ? config.MaxLean * Speed / config.MaxSpeed : 0.0f;
    // The layout reads the entries, their items' heights and the lean; an item's height is fixed by its
    // template, so with the same entries and lean every item already stands where it belongs.
    if (_pileLaidOut && _pileVersion == ItemsVersion() && _pileLean == lean) return;
    _pileLaidOut = true;
    _pileVersion = ItemsVersion();
    _pileLean = lean;
    float height = 0.0f;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const ItemEntry& entry = _items[i];
        if (!entry.placed) continue;
        Item* item = entry.live();
        if (!item) continue;
        // The index counts unplaced entries as well, so an item keeps its share of the lean while
        // others are in flight. With the default configuration and Speed 3, lean is 0.35 * 3 / 6 =
        // 0.175; the third of four entries evaluates the linear curve at 2 / 4 and gets depth
        // -0.0875. An empty pile never divides by n, as the loop does not run.
        const float depth = -config.StackLeanCurve.Evaluate(static_cast<float>(i) / n) * lean;
        item->transform()->localPosition = glm::vec3(0.0f, height, depth);
        height += item->Height();
    }
}

void StackVisualizer::UpdateAllPlaced() {
    // Landing is the only way an entry becomes placed, and it moves the entries version.
    if (_placedCheckedAt != ItemsVersion()) {
        _allItemsPlaced =
            std::all_of(_items.begin(), _items.end(), [](const ItemEntry& e) { return e.placed; });
        _placedCheckedAt = ItemsVersion();
    }
}

void StackVisualizer::UpdateAllPlacedAndSpeed() {
    UpdateAllPlaced();
    const auto& config = StackingConfig();
    const double dt = engine::Engine::Current().time().deltaTime;
    const glm::vec3 position = transform()->position();
    if (!_speedTracked) {
        // Measuring again after a layout that did not lean: no movement is known yet.
        _speedTracked = true;
        // With all samples zero, it does not matter where _spdCursor stands in the ring.
        _lastSpd.fill(0.0f);
        prevPos = position;
    }
    // A paused frame (no game time) measures no movement instead of dividing by zero.
    float speed = dt > 0.0 ? static_cast<float>(glm::distance(prevPos, position) / dt) : 0.0f;
    // The cap keeps a teleport from flooding the average, and keeps Speed / MaxSpeed, and so the
    // lean, from exceeding its full value.
    speed = std::min(speed, config.MaxSpeed);
    _lastSpd[static_cast<std::size_t>(_spdCursor)] = speed;
    _spdCursor = (_spdCursor + 1) % static_cast<int>(_lastSpd.size());
    // Averages the last five frames, so the lean builds up and fades gradually: one sample of 6
    // among four zeros gives 1.2.
    Speed = std::accumulate(_lastSpd.begin(), _lastSpd.end(), 0.0f) / static_cast<float>(_lastSpd.size());
    prevPos = position;
}

void StackVisualizer::UpdateStack() {
    LayOutPile();
    UpdateAllPlacedAndSpeed();
}

} // namespace Kiln::Idle::ItemVisualization
