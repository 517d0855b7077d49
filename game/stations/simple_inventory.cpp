/*
 * Keeps product counts in a flat list of slots that is searched linearly. A slot emptied by a
 * removal stays in the list and its index goes on a free list, so the other products keep their
 * places in the walking order. Both changing methods raise the signal only after the counts are
 * final.
 */
#include "game/stations/simple_inventory.h"

int SimpleInventory::SlotOf(const ProductDefinitionQZ* product) const {
    // Freed slots hold an empty product, so without this test a null product would match one of
    // them.
    if (!product) return -1;
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i)
        if (_slots[i].product.get() == product) return i;
    return -1;
}

void SimpleInventory::AddItem(const ProductDefinitionPtr& product, std::int32_t amount) {
    if (amount <= 0 || !product) return;
    int slot = SlotOf(product.get());
    if (slot < 0) {
        // With A, B and C in slots 0 to 2, removing all of A frees slot 0; a new product D then
        // lands there and is walked before B.
        if (!_freedSlots.empty()) {
            slot = _freedSlots.back();
            _freedSlots.pop_back();
        } else {
            slot = static_cast<int>(_slots.size());
            _slots.emplace_back();
        }
        _slots[slot] = Slot{product, 0};
    }
    _slots[slot].count += amount;
    changed.Raise();
}

bool SimpleInventory::RemoveItem(const ProductDefinitionPtr& product, std::int32_t amount) {
    if (amount <= 0) return false;
    const int slot = SlotOf(product.get());
    if (slot < 0 || _slots[slot].count < amount) return false;
    _slots[slot].count -= amount;
    if (_slots[slot].count == 0) {
        _slots[slot] = Slot{};
        _freedSlots.push_back(slot);
    }
    changed.Raise();
    return true;
}

std::int32_t SimpleInventory::operator[](const ProductDefinitionQZ* product) const {
    const int slot = SlotOf(product);
    return slot < 0 ? 0 : _slots[slot].count;
}

std::int32_t SimpleInventory::TotalItemCount() const {
    std::int32_t total = 0;
    for (const Slot& slot : _slots)
        total += slot.count;
    return total;
}

void SimpleInventory::ForEach(
    const std::function<void(const ProductDefinitionPtr&, std::int32_t)>& visit) const {
    for (const Slot& slot : _slots)
        if (slot.product) visit(slot.product, slot.count);
}

std::vector<ProductDefinitionPtr> SimpleInventory::Products() const {
    std::vector<ProductDefinitionPtr> products;
    for (const Slot& slot : _slots)
        if (slot.product) products.push_back(slot.product);
    return products;
}
