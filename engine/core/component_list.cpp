/*
 * Keeps component pointers in order and stores each one's index in the component itself, so Remove
 * needs no search.
 */
#include "engine/core/component_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

void ComponentList::Add(Component* component) {
    component->listIndex_[slot_] = items_.size();
    items_.push_back(component);
}

void ComponentList::Remove(Component* component) {
    const std::size_t index = component->listIndex_[slot_];
    // A component that isn't in this list fails the match, so Unregister can call Remove on all
    // four lists.
    if (index < items_.size() && items_[index] == component) {
        items_[index] = nullptr;
        ++holes_;
    }
}

void ComponentList::Compact(bool force) {
    // Unforced, ten entries with five holes stay as they are; a sixth hole closes them.
    if (holes_ == 0 || (!force && holes_ * 2 <= items_.size())) return;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->listIndex_[slot_] = i;
    holes_ = 0;
}

} // namespace engine
