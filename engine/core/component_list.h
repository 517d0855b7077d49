#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Components in registration order, as the frame visits them. Removing leaves a hole, so a pass that is
// walking the list stays valid; Compact closes the holes (never during a pass). Each list owns one slot of
// the component's list positions, which makes removal constant-time.
class ComponentList {
public:
    enum Slot : std::size_t { kRegistry, kStarts, kUpdates, kLateUpdates, kSlotCount };
    explicit ComponentList(Slot slot) : slot_(slot) {}

    void Add(Component* component);
    void Remove(Component* component);
    // Closes the holes once they are many (always with `force`), keeping the order.
    void Compact(bool force = false);
    // Drops the entries `drop` answers true for, keeping the order; only between passes.
    template <class Drop>
    void RemoveIf(Drop drop) {
        for (Component*& c : items_)
            if (c && drop(c)) {
                c = nullptr;
                ++holes_;
            }
        Compact(true);
    }

    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }
    const std::vector<Component*>& items() const { return items_; }

private:
    Slot slot_;
    std::vector<Component*> items_; // null where removed
    std::size_t holes_ = 0;
};

} // namespace engine
