/*
 * Builds two orthographic world-to-clip matrices, each a projection times a view: one follows a
 * camera's transform and planes, the other is fitted round a box as a light sees it.
 */
#include "frontend/render/view_projection.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"

namespace frontend {

glm::mat4 ViewProjection(const engine::Camera& camera) {
    const engine::Transform& t = *camera.transform();
    // World to the camera's own axes: x right, y up, z forward.
    const glm::mat4 view =
        glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
    // The floor keeps the divisions below finite when the size is zero or negative.
    const float halfHeight = std::max(camera.orthographicSize, 1e-4f);
    const float halfWidth = halfHeight * camera.aspect();
    const float n = camera.nearClipPlane, f = std::max(camera.farClipPlane, n + 1e-3f);
    glm::mat4 projection(1.0f);
    projection[0][0] = 1.0f / halfWidth;
    projection[1][1] = 1.0f / halfHeight;
    // The view looks along +z, so near maps to -1 and far to +1: with n = 1 and f = 101 the scale
    // is 0.02 and the offset -1.02.
    projection[2][2] = 2.0f / (f - n);
    projection[3][2] = -(f + n) / (f - n);
    return projection * view;
}

glm::mat4 SunViewProjection(glm::vec3 direction, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 center = (lo + hi) * 0.5f;
    const float reach = glm::length(hi - lo) * 0.5f + 1.0f;
    const glm::vec3 dir = glm::normalize(direction);
    // Near vertical, the usual up is almost parallel to the direction and lookAt's cross product
    // would collapse, so z takes over.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(center - dir * reach * 2.0f, center, up);
    glm::vec3 a(1e9f), b(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 v(view * glm::vec4(corner, 1.0f));
        a = glm::min(a, v);
        b = glm::max(b, v);
    }
    // lookAt faces negative z, so the largest z is nearest: b.z gives the near plane and a.z the
    // far one, each with a unit to spare.
    return glm::ortho(a.x, b.x, a.y, b.y, -b.z - 1.0f, -a.z + 1.0f) * view;
}

} // namespace frontend
