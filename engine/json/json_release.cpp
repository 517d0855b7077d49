/*
 * Children are emptied before their container is cleared, so the destructors that clear() runs
 * find nothing nested left to move onto a stack.
 */
#include "engine/json/json_release.h"

namespace engine::json {

void ReleaseTree(Json& tree) {
    if (tree.is_object()) {
        auto& members = *tree.get_ptr<Json::object_t*>();
        for (auto& member : members)
            ReleaseTree(member.second);
        members.clear();
    } else if (tree.is_array()) {
        auto& items = *tree.get_ptr<Json::array_t*>();
        for (auto& item : items)
            ReleaseTree(item);
        items.clear();
    }
}

} // namespace engine::json
