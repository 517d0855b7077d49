/*
 * Recycles one frame's storage for the next and sums up the instances it holds; Clear must run
 * before a new frame is filled.
 */
#include "frontend/render/draw_list.h"

#include <glm/common.hpp>

namespace frontend {

void DrawList::Clear() {
    for (auto& group : groups_)
        group.clear();
    ribbonCount_ = 0;
    targets_.clear();
}

// A reused slot loses its points but keeps its old widths and colours, so the caller must set
// them. The reference holds only until the next AddRibbon, which may move the storage.
Ribbon& DrawList::AddRibbon() {
    if (ribbonCount_ == ribbons_.size()) ribbons_.emplace_back();
    Ribbon& ribbon = ribbons_[ribbonCount_++];
    ribbon.points.clear();
    return ribbon;
}

std::size_t DrawList::instanceCount() const {
    std::size_t count = 0;
    for (const auto& group : groups_)
        count += group.size();
    return count;
}

void DrawList::Bounds(glm::vec3& lo, glm::vec3& hi) const {
    bool any = false;
    for (const auto& group : groups_)
        for (const ModelInstance& instance : group) {
            // Column 3 is the translation; the model's own size doesn't count.
            const glm::vec3 at(instance.transform[3]);
            lo = any ? glm::min(lo, at) : at;
            hi = any ? glm::max(hi, at) : at;
            any = true;
        }
    if (!any) {
        lo = glm::vec3(-0.5f);
        hi = glm::vec3(0.5f);
    }
}

} // namespace frontend
