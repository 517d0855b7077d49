/*
 * Finds a descendant by walking slash-separated object names one level at a time. Optional does
 * the walk and returns null at the first name without a match; Object adds an error line for that
 * case.
 */
#include "game/ui/widgets/ui_find.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace ui_find {

// A null root gives null without a log line, since there is no tree to name.
engine::GameObject* Object(engine::GameObject* root, const std::string& path) {
    engine::GameObject* found = Optional(root, path);
    if (root && !found)
        engine::Engine::Current().log().Error("[UI] {0} has no part \"{1}\".", root->name(), path);
    return found;
}

engine::GameObject* Optional(engine::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::GameObject* current = root;
    std::size_t start = 0;
    // The bound includes the end of the string, so an empty path or a trailing slash still looks
    // up an empty name; an empty path does not mean the root.
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::GameObject* next = nullptr;
        // The first child of that name wins, and the walk does not return to try a later namesake.
        for (engine::Transform* child : current->transform()->children())
            if (child->gameObject()->name() == part) {
                next = child->gameObject();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current;
}

void ReportMissingComponent(engine::GameObject* root, const std::string& path) {
    engine::Engine::Current().log().Error("[UI] {0}: part \"{1}\" lacks the widget it needs.", root->name(),
                                          path);
}

} // namespace ui_find
