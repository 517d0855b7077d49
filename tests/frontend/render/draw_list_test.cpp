// The frame's draw list: copies of a model kept together for one instanced draw, ribbons and targets, and
// a cleared list that starts the next frame empty.
#include "frontend/render/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using frontend::DrawList;
using frontend::Model;
using frontend::Target;

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

TEST(DrawList, KeepsCopiesOfAModelTogetherInTheOrderAdded) {
    DrawList list;
    list.Add(Model::Crate, At({1, 0, 0}), {1, 0, 0, 1});
    list.Add(Model::Wall, At({5, 0, 0}));
    list.Add(Model::Crate, At({2, 0, 0}), {0, 1, 0, 1}, 0.5f);
    ASSERT_EQ(list.instances(Model::Crate).size(), 2u);
    EXPECT_EQ(list.instances(Model::Crate)[0].transform[3].x, 1.0f);
    EXPECT_EQ(list.instances(Model::Crate)[1].tint, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(list.instances(Model::Crate)[1].glow, 0.5f);
    EXPECT_EQ(list.instances(Model::Wall).size(), 1u);
    EXPECT_TRUE(list.instances(Model::TruckBody).empty());
    EXPECT_EQ(list.instanceCount(), 3u);
}

TEST(DrawList, AClearedListHoldsNothingFromTheFrameBefore) {
    DrawList list;
    list.Add(Model::Floor, At({0, 0, 0}));
    frontend::Ribbon& first = list.AddRibbon();
    first.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    list.AddTarget(Target::Kind::Truck, {0, 0, 0}, {1, 1, 1});
    list.Clear();
    EXPECT_EQ(list.instanceCount(), 0u);
    EXPECT_EQ(list.ribbonCount(), 0u);
    EXPECT_TRUE(list.targets().empty());
    // A ribbon of the next frame starts without the old one's points.
    frontend::Ribbon& next = list.AddRibbon();
    EXPECT_TRUE(next.points.empty());
    EXPECT_EQ(list.ribbonCount(), 1u);
}

TEST(DrawList, BoundsSpanEveryInstancesOrigin) {
    DrawList list;
    glm::vec3 lo, hi;
    list.Bounds(lo, hi);
    EXPECT_EQ(lo, glm::vec3(-0.5f));
    EXPECT_EQ(hi, glm::vec3(0.5f));
    list.Add(Model::Wall, At({-3, 0, 2}));
    list.Add(Model::Crate, At({4, 1, -6}));
    list.Bounds(lo, hi);
    EXPECT_EQ(lo, glm::vec3(-3, 0, -6));
    EXPECT_EQ(hi, glm::vec3(4, 1, 2));
}

} // namespace
