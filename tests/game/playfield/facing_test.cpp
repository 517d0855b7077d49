/*
 * Checks how a step from one grid cell to another becomes a yaw in degrees, and how that yaw is
 * applied to an existing rotation without losing its tilt.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/playfield/grid/facing.h"

namespace {

struct YawCase {
    glm::ivec2 from, to;
    float yaw;
};

TEST(ActorFacing, YawFollowsTheGridDirections) {
    const YawCase cases[] = {
        {{2, 2}, {2, 3}, 90.0f},  // higher column
        {{2, 2}, {3, 2}, 0.0f},   // higher row
        {{2, 2}, {1, 2}, 180.0f}, // lower row
        {{2, 2}, {2, 1}, 270.0f}, // lower column
        {{2, 2}, {3, 3}, 45.0f},  {{2, 2}, {1, 1}, 225.0f},
    };
    // Yaw 0 points to higher rows and grows towards higher columns, so one step in both gives 45
    // and one step back in both gives 225.
    for (const auto& c : cases)
        EXPECT_NEAR(FacingYaw(c.from, c.to), c.yaw, 1e-3f) << c.to.x << "," << c.to.y;
}

TEST(ActorFacing, YawNinetyFacesTheHigherColumnAndTiltIsKept) {
    const glm::vec3 forward(0, 0, 1);
    // glm::quat takes w first, so this is the identity rotation.
    const glm::quat facing = FacingRotation(glm::quat(1, 0, 0, 0), 90.0f);
    const glm::vec3 f = facing * forward;
    EXPECT_NEAR(f.x, 1.0f, 1e-4f); // columns run along +x
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);

    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(-5.0f), glm::vec3(0, 0, 1));
    // Yaw is multiplied on the left, so it turns the already tilted object about the world's
    // vertical axis. Only the 200 degrees should be replaced by 30.
    const glm::quat start = glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)) * tilt;
    const glm::quat expected = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * tilt;
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(FacingRotation(start, 30.0f), expected)), 1.0f, 1e-5f);
}

} // namespace
