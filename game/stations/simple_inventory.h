#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routines/wake_signal.h"
#include "game/state/product_catalog.h"

// Counts items by product: a dock's crates, a forklift's load, a station's crates. Every count a rule
// depends on lives here; the visible stacks only show them.
//
// Products are walked in slot order: each product with a count holds a slot; a product that appears
// takes the most recently freed slot if there is one, else a new slot at the end. This order decides
// which product a forklift reserves first.
class SimpleInventory {
public:
    // Ignores amount <= 0.
    void AddItem(const ProductDefinitionPtr& product, std::int32_t amount);
    // False, changing nothing, when amount <= 0 or fewer than amount are held; drops the entry at 0.
    bool RemoveItem(const ProductDefinitionPtr& product, std::int32_t amount);

    // 0 when the product has no entry.
    std::int32_t operator[](const ProductDefinitionQZ* product) const;
    std::int32_t operator[](const ProductDefinitionPtr& product) const { return (*this)[product.get()]; }
    std::int32_t TotalItemCount() const;
    bool Empty() const { return TotalItemCount() == 0; }

    // The held products with their counts, in slot order.
    void ForEach(const std::function<void(const ProductDefinitionPtr&, std::int32_t)>& visit) const;
    std::vector<ProductDefinitionPtr> Products() const;

    // Raised at every change of a count.
    engine::WakeSignal changed;

private:
    struct Slot {
        ProductDefinitionPtr product; // empty for a freed slot
        std::int32_t count = 0;
    };
    int SlotOf(const ProductDefinitionQZ* product) const;

    std::vector<Slot> _slots;
    std::vector<int> _freedSlots; // most recently freed last
};
