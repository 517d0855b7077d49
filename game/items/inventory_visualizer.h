#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/items/item_entry.h"
#include "game/items/stacking_config.h"

namespace engine {
class Transform;
}

namespace Kiln::Idle::ItemVisualization {

// Base of every visible pile of items: an ordered list (bottom first) of pooled items that fly in and
// out along the shared stacking curves. Only shows things; the counts rules depend on live elsewhere.
class InventoryVisualizer : public engine::Component {
public:
    using ItemCallback = std::function<void(Item*)>;

    // Counts are the number of entries after the change.
    engine::Event<Item*, int> ItemAdded;
    engine::Event<Item*, int> ItemRemoved;
    engine::Event<Item*> ItemAddAnimFinished;
    engine::Event<Item*> ItemRemoveAnimFinished;
    // Raised with every change to the entries and when the stack goes, for routines waiting on its count.
    engine::WakeSignal changed;

    bool _alwaysShowMaxIndicator = false; // authored; no rule reads it

    void OnDestroy() override { changed.Raise(); }

    // The configuration shared by every stack (held by the item pool).
    const ItemVisualization::StackingConfig& StackingConfig() const;
    // The product of the last entry; empty when there is none.
    ProductDefinitionPtr LastItem() const;
    // Entries, placed or still in flight.
    int ItemCount() const { return static_cast<int>(_items.size()); }
    const std::vector<ItemEntry>& Items() const { return _items; }
    // Moves on with every change to the entries (one added, removed or landed), so a layout can tell
    // a frame with nothing new from one that needs it.
    std::uint64_t ItemsVersion() const { return _itemsVersion; }

    // Takes an item for `product` from the pool and adds it (the item form below). Null when the product
    // has no item template.
    Item* AddItem(const ProductDefinitionPtr& product, engine::Transform* origin, bool useAnimation,
                  bool fixRotation, bool addFirst, ItemCallback animFinishCb = {});
    // Adds `item` (first when addFirst) and flies it from `origin` (its own place when null) to the next
    // destination. `animFinishCb` runs when the flight ends; it is not called without animation.
    virtual Item* AddItem(Item* item, engine::Transform* origin, bool useAnimation, bool fixRotation,
                          bool addFirst, ItemCallback animFinishCb = {});
    // Takes the product's upper (latest) item off the stack, flying it to `dest` with animation.
    // Null, changing nothing, when the stack holds none.
    virtual Item* RemoveItem(const ProductDefinitionPtr& product, engine::Transform* dest, bool useAnimation,
                             bool fixRotation, ItemCallback animFinishCb = {});
    // Takes exactly `item` off the stack (the item's own release uses this); null when it is not held.
    virtual Item* RemoveItem(Item* item, engine::Transform* dest, bool useAnimation, bool fixRotation,
                             ItemCallback animFinishCb = {});
    // Moves the product's upper item to `dest` (flying from where it stands). False when there is none.
    virtual bool SendItemTo(const ProductDefinitionPtr& product, InventoryVisualizer* dest, bool useAnimation,
                            bool fixRotation, bool addFirst, ItemCallback finishCb = {});
    // Empties the stack: items shrink away (useAnimation), hide (hideOnly) or go back to the pool at once.
    virtual void ClearItems(bool useAnimation, bool hideOnly);
    // The "max" marker; held open while any key wants it. Nothing in the base.
    virtual void ToggleMax(bool on, const void* key);
    virtual void OnItemAddAnimFinishedInternal(const ItemEntry& entry, engine::Transform* target);
    virtual void OnItemRemoveAnimFinishedInternal(const ItemEntry& entry, engine::Transform* dest);
    // Where the next added item flies to; the base returns the stack's own transform.
    virtual engine::Transform* ReserveNextItemDestination();

protected:
    int IndexOf(const Item* item) const;
    int LastIndexOf(const ProductDefinitionPtr& product) const;
    // Finishes a fly-in still running for entry `index` so the item leaves from its landed place.
    // Returns the entry's index afterwards (landing callbacks may change the list); -1 if it left.
    int SettleEntry(int index);
    Item* RemoveAt(int index, engine::Transform* dest, bool useAnimation, bool fixRotation, ItemCallback cb);
    void LandAddedItem(Item* item, engine::Transform* target, const ItemCallback& cb);

    void EntriesChanged() {
        ++_itemsVersion;
        changed.Raise();
    }

    std::vector<ItemEntry> _items;

private:
    std::uint64_t _itemsVersion = 0;
};

} // namespace Kiln::Idle::ItemVisualization
