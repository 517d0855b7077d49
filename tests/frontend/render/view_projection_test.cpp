// The GL view of the camera lands every world point exactly where the camera's own conversions put it, at
// every tilt: what the picture shows at a screen point is what a tap there's ray finds.
#include "frontend/render/view_projection.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"

namespace {

TEST(ViewProjection, PutsWorldPointsWhereTheCameraSeesThem) {
    engine::Engine engine;
    engine.screen().width = 540;
    engine.screen().height = 960;
    auto* object = engine::GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.0f;
    struct Case {
        float pitch, yaw;
    };
    for (const Case c : {Case{90, 0}, Case{58, 0}, Case{50, 12}, Case{60, -8}}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
        object->transform()->SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)) *
                                         glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0)));
        object->transform()->SetPosition(glm::vec3(1, 14, -5));
        const glm::mat4 clip = frontend::ViewProjection(*camera);
        for (const glm::vec3 world : {glm::vec3(0, 0, 10), glm::vec3(-6, 0, 3), glm::vec3(4, 2, 18)}) {
            const glm::vec4 p = clip * glm::vec4(world, 1.0f);
            const glm::vec3 viewport = camera->WorldToViewportPoint(world);
            EXPECT_NEAR(p.x / p.w * 0.5f + 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR(p.y / p.w * 0.5f + 0.5f, viewport.y, 1e-4f);
            EXPECT_GT(p.z / p.w, -1.0f); // in front of the near plane
            EXPECT_LT(p.z / p.w, 1.0f);
        }
    }
}

TEST(SunViewProjection, SeesEveryCornerOfTheBox) {
    const glm::vec3 lo(-12, 0, -20), hi(12, 3, 20);
    const glm::mat4 sun = frontend::SunViewProjection(glm::vec3(0.45f, -1.0f, 0.35f), lo, hi);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec4 p = sun * glm::vec4(corner, 1.0f);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(p[axis] / p.w), 1.0f) << "corner " << i << " axis " << axis;
    }
}

} // namespace
