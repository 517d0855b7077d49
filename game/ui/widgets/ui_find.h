#pragma once
#include <string>

#include "engine/core/game_object.h"

// Looks up the parts of a built widget tree by their path of object names ("Top/MoneyText"). A missing
// part is logged as an error naming the tree and the path, and reads as null.
namespace ui_find {

engine::GameObject* Object(engine::GameObject* root, const std::string& path);
// The same for parts a layout may leave out: null without a log line.
engine::GameObject* Optional(engine::GameObject* root, const std::string& path);
void ReportMissingComponent(engine::GameObject* root, const std::string& path);

template <class T>
T* Get(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = Object(root, path);
    T* found = go ? go->GetComponent<T>() : nullptr;
    if (go && !found) ReportMissingComponent(root, path);
    return found;
}

} // namespace ui_find
