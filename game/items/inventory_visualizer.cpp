/*
 * Keeps a stack's ordered list of entries in step with the item objects it shows, as items join at
 * either end, leave, or pass to another stack. The list changes at once when an item is added or
 * removed, while the end of a flight is reported later through a callback that looks the entry up
 * again by its item, because indices may have shifted. Changes to the entries are followed by
 * EntriesChanged, so layouts and waiting routines notice them. An item's OwnerInventory and its
 * entry must agree, which is why AddItem first takes the item out of its previous stack.
 */
#include "game/items/inventory_visualizer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/items/item_flight.h"
#include "game/items/item_pool.h"

namespace Kiln::Idle::ItemVisualization {

namespace {
constexpr float kClearSeconds = 0.25f;
} // namespace

const StackingConfig& InventoryVisualizer::StackingConfig() const {
    // The dereference relies on CurrentStackingConfig creating a default configuration when none
    // was loaded.
    return *ItemPool::CurrentStackingConfig();
}

ProductDefinitionPtr InventoryVisualizer::LastItem() const {
    return _items.empty() ? nullptr : _items.back().config;
}

int InventoryVisualizer::IndexOf(const Item* item) const {
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (_items[i].live() == item) return i;
    return -1;
}

int InventoryVisualizer::LastIndexOf(const ProductDefinitionPtr& product) const {
    // Searching from the end finds the latest match: for entries A, B, A a search for A gives 2.
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (_items[i].config == product) return i;
    return -1;
}

Item* InventoryVisualizer::AddItem(const ProductDefinitionPtr& product, engine::Transform* origin,
                                   bool useAnimation, bool fixRotation, bool addFirst,
                                   ItemCallback animFinishCb) {
    Item* item = ItemPool::GetItem(product);
    if (!item) return nullptr;
    AddItem(item, origin, useAnimation, fixRotation, addFirst, std::move(animFinishCb));
    return item;
}

Item* InventoryVisualizer::AddItem(Item* item, engine::Transform* origin, bool useAnimation, bool fixRotation,
                                   bool addFirst, ItemCallback animFinishCb) {
    if (!item) return nullptr;
    // An item belongs to one stack at a time: a second owner would lay it out twice.
    if (auto* previous = item->OwnerInventory.get()) previous->RemoveItem(item, nullptr, false, false, {});
    ItemEntry entry(item);
    if (addFirst)
        _items.insert(_items.begin(), entry);
    else
        _items.push_back(entry);
    // The new entry is already in the list when the destination is reserved, so an override can
    // count it.
    EntriesChanged();

    engine::Transform* target = ReserveNextItemDestination();
    if (useAnimation) {
        // The flight outlasts this call, and the stack, item or target may be destroyed before it
        // ends. If the stack is gone, the caller's callback still runs but no stack event is
        // raised.
        engine::Ref<InventoryVisualizer> self(this);
        engine::Ref<Item> itemRef(item);
        engine::Ref<engine::Transform> targetRef(target);
        FlyItem(*item, origin ? origin : item->transform(), target, fixRotation,
                ItemPool::CurrentStackingConfig(), [self, itemRef, targetRef, cb = std::move(animFinishCb)] {
                    Item* landed = itemRef.get();
                    if (auto* stack = self.get())
                        stack->LandAddedItem(landed, targetRef.get(), cb);
                    else if (cb)
                        cb(landed);
                });
    } else {
        // An earlier flight left running would pull the item away from the place it is given here.
        item->KillFlight();
        item->transform()->SetPosition(target->position());
        item->transform()->SetRotation(target->rotation());
        const int index = IndexOf(item);
        _items[index].placed = true;
        EntriesChanged();
        // Copied because a handler of the event below may change the list, after which the index
        // could point at another entry.
        const ItemEntry placed = _items[index];
        ItemAddAnimFinished.Invoke(item);
        OnItemAddAnimFinishedInternal(placed, target);
    }
    item->OwnerInventory = this;
    // With animation this is raised as the flight starts, so the count includes items still in the
    // air.
    ItemAdded.Invoke(item, ItemCount());
    return item;
}

// Ends a fly-in. The entry is marked placed before any callback runs, so callbacks already see the
// item as landed. If the item has left the list by then, the callback and the event still run, but
// the internal hook is skipped because there is no entry to pass to it.
void InventoryVisualizer::LandAddedItem(Item* item, engine::Transform* target, const ItemCallback& cb) {
    const int index = IndexOf(item);
    if (index >= 0) {
        _items[index].placed = true;
        EntriesChanged();
    }
    const ItemEntry entry = index >= 0 ? _items[index] : ItemEntry{};
    if (cb) cb(item);
    ItemAddAnimFinished.Invoke(item);
    if (index >= 0) OnItemAddAnimFinishedInternal(entry, target);
}

// Completing the flight runs LandAddedItem and its callbacks, so the old index can't be trusted
// afterwards. If the entry was at 2 and a callback removed entry 0, the result is 1.
int InventoryVisualizer::SettleEntry(int index) {
    Item* item = _items[index].live();
    if (_items[index].placed || !item || !item->InFlight()) return index;
    item->CompleteFlight();
    return IndexOf(item);
}

Item* InventoryVisualizer::RemoveItem(const ProductDefinitionPtr& product, engine::Transform* dest,
                                      bool useAnimation, bool fixRotation, ItemCallback animFinishCb) {
    const int index = LastIndexOf(product);
    if (index < 0) return nullptr;
    return RemoveAt(index, dest, useAnimation, fixRotation, std::move(animFinishCb));
}

Item* InventoryVisualizer::RemoveItem(Item* item, engine::Transform* dest, bool useAnimation,
                                      bool fixRotation, ItemCallback animFinishCb) {
    const int index = IndexOf(item);
    // A null item can match an entry whose item was destroyed, so a valid index alone doesn't
    // prove that the item is held.
    if (!item || index < 0) return nullptr;
    return RemoveAt(index, dest, useAnimation, fixRotation, std::move(animFinishCb));
}

Item* InventoryVisualizer::RemoveAt(int index, engine::Transform* dest, bool useAnimation, bool fixRotation,
                                    ItemCallback cb) {
    // A landing callback may itself have taken the item off the stack; then nothing is left to
    // remove and the caller gets null.
    index = SettleEntry(index);
    if (index < 0) return nullptr;
    const ItemEntry entry = _items[index];
    _items.erase(_items.begin() + index);
    EntriesChanged();
    Item* item = entry.live();
    // The item was destroyed while on the stack. Its entry still goes and the new count is
    // reported, with null for the item.
    if (!item) {
        ItemRemoved.Invoke(nullptr, ItemCount());
        return nullptr;
    }
    item->transform()->SetParent(nullptr, true);
    if (useAnimation && dest) {
        engine::Ref<InventoryVisualizer> self(this);
        engine::Ref<Item> itemRef(item);
        engine::Ref<engine::Transform> destRef(dest);
        // The lambda holds its own copy of the entry, because the list no longer has it when the
        // flight ends.
        FlyItem(*item, item->transform(), dest, fixRotation, ItemPool::CurrentStackingConfig(),
                [self, itemRef, destRef, entry, cb = std::move(cb)] {
                    Item* landed = itemRef.get();
                    if (cb) cb(landed);
                    if (auto* stack = self.get()) {
                        stack->ItemRemoveAnimFinished.Invoke(landed);
                        stack->OnItemRemoveAnimFinishedInternal(entry, destRef.get());
                    }
                });
    } else if (useAnimation) {
        // Nowhere to fly to: the item finishes its leave at once and shrinks back into the pool.
        if (cb) cb(item);
        ItemRemoveAnimFinished.Invoke(item);
        OnItemRemoveAnimFinishedInternal(entry, nullptr);
        // A callback above may have released the item already, which deactivates it; fading it
        // would then release it a second time.
        if (item->gameObject()->activeInHierarchy()) item->Fade(0.0f);
    }
    item->OwnerInventory.reset();
    ItemRemoved.Invoke(item, ItemCount());
    return item;
}

bool InventoryVisualizer::SendItemTo(const ProductDefinitionPtr& product, InventoryVisualizer* dest,
                                     bool useAnimation, bool fixRotation, bool addFirst,
                                     ItemCallback finishCb) {
    // Without a destination the item would be left owned by nobody, so nothing moves.
    if (!dest || LastIndexOf(product) < 0) return false;
    // Removed without animation, the item stays out of the pool and free of an owner, so the
    // flight to the destination can start from its own transform.
    Item* item = RemoveItem(product, nullptr, false, false, {});
    if (!item) return false;
    dest->AddItem(item, item->transform(), useAnimation, fixRotation, addFirst, std::move(finishCb));
    return true;
}

void InventoryVisualizer::ClearItems(bool useAnimation, bool hideOnly) {
    // Items still flying in land first, so each leaves from its place on the stack.
    for (bool settled = false; !settled;) {
        settled = true;
        for (const ItemEntry& entry : _items) {
            Item* item = entry.live();
            if (entry.placed || !item || !item->InFlight()) continue;
            item->CompleteFlight();
            // The landing callbacks may have changed the list and invalidated the iterator, so the
            // walk starts over until a pass finds no flight to finish.
            settled = false;
            break;
        }
    }
    while (!_items.empty()) {
        // Entries go from the top down, each taken off before its event. With three entries and no
        // handler adding more, ItemRemoved reports 2, 1 and 0.
        const ItemEntry entry = _items.back();
        _items.pop_back();
        EntriesChanged();
        Item* item = entry.live();
        if (item && item->OwnerInventory.get() == this) {
            // Cleared first so that Release finds no owner and doesn't call back into this stack.
            item->OwnerInventory.reset();
            if (useAnimation) {
                engine::Ref<Item> itemRef(item);
                engine::DOLocalMoveY(item->transform(), 0.0f, kClearSeconds).SetEase(engine::Ease::InBack);
                engine::DOScale(item->transform(), 0.0f, kClearSeconds)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([itemRef] {
                        if (Item* it = itemRef.get()) it->Release();
                    });
            } else if (hideOnly) {
                // The item keeps InUse, so the pool won't hand it out again until it is released.
                item->gameObject()->SetActive(false);
            } else {
                item->Release();
            }
        }
        ItemRemoved.Invoke(item, ItemCount());
    }
}

void InventoryVisualizer::ToggleMax(bool, const void*) {}

void InventoryVisualizer::OnItemAddAnimFinishedInternal(const ItemEntry&, engine::Transform*) {}

void InventoryVisualizer::OnItemRemoveAnimFinishedInternal(const ItemEntry&, engine::Transform*) {}

engine::Transform* InventoryVisualizer::ReserveNextItemDestination() {
    return transform();
}

} // namespace Kiln::Idle::ItemVisualization
