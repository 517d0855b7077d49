#pragma once
#include "engine/core/ref.h"
#include "game/items/item.h"
#include "game/state/product_catalog.h"

namespace Kiln::Idle::ItemVisualization {

// One item held by a stack; `placed` turns true once its fly-in has ended (at once without animation).
struct ItemEntry {
    ProductDefinitionPtr config;
    engine::Ref<Item> obj;
    bool placed = false;

    ItemEntry() = default;
    explicit ItemEntry(Item* item) : config(item->Config), obj(item), item_(item) {}

    // The item while it lives. Checked without taking a strong reference, so the per-frame layout stays
    // a plain walk over the entries.
    Item* live() const { return obj ? item_ : nullptr; }

private:
    Item* item_ = nullptr;
};

} // namespace Kiln::Idle::ItemVisualization
