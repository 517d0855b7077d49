/*
 * Checks what a change of parent does to an object's placement, and how component lookups and
 * scene membership follow the tree. Each case makes its own Engine first, since objects are then
 * created without naming one, and reads results back through transforms and finders. Expected
 * positions are worked out by hand from simple turns and scales.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"

using engine::Engine;
using engine::GameObject;

namespace {
// The 90 degree turns go through floating-point trigonometry, so components are compared within
// 1e-4 and not for equality.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}
struct Marker : engine::Component {};
struct Other : engine::Component {};
} // namespace

TEST(Hierarchy, ReparentKeepsWorldPlacementOrLocalValues) {
    Engine engine;
    auto* parent = GameObject::Create("p");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    parent->transform()->localScale = {2, 2, 2};

    auto* kept = GameObject::Create("kept");
    kept->transform()->localPosition = {1, 2, 3};
    // World placement is kept, so the local position has to absorb the parent's offset, turn and
    // scale: (-9, 2, 3) from the parent, turned back and halved, becomes (-1.5, 1, -4.5).
    kept->transform()->SetParent(parent->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 3});

    auto* local = GameObject::Create("local");
    local->transform()->localPosition = {1, 0, 0};
    local->transform()->SetParent(parent->transform(), false);
    ExpectNear(local->transform()->localPosition, {1, 0, 0});
    // +X turned 90 degrees about Y points to -Z; scaled by 2, offset by the parent.
    ExpectNear(local->transform()->position(), {10, 0, -2});

    // With no parent left, the local values must take over the whole world placement.
    local->transform()->SetParent(nullptr, true);
    ExpectNear(local->transform()->position(), {10, 0, -2});
}

TEST(Hierarchy, FindsComponentsOnSelfParentsChildrenAndScenes) {
    Engine engine;
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* rootMarker = root->AddComponent<Marker>();
    auto* leafOther = leaf->AddComponent<Other>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), leafOther);
    EXPECT_EQ(mid->GetComponent<Marker>(), nullptr);
    // An inactive object drops out of both kinds of search unless the caller passes true to
    // include it.
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), leafOther);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Other>(true), leafOther);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
}

TEST(Hierarchy, LayersTagsAndSceneMembershipFollowTheParent) {
    Engine engine;
    engine.scenes().Register("Other", [](engine::Scene&) {});
    auto* other = engine.scenes().LoadScene("Other", engine::LoadSceneMode::Additive);
    auto* go = GameObject::Create("x");
    go->layer = 8;
    go->tag = "Truck";
    EXPECT_TRUE(go->CompareTag("Truck"));
    EXPECT_NE(go->scene(), other);
    auto* holder = GameObject::Create("holder");
    // New objects join the scene that is active when they are made, so go and holder, made
    // earlier, start elsewhere.
    engine.scenes().SetActiveScene(other);
    auto* inOther = GameObject::Create("inOther");
    EXPECT_EQ(inOther->scene(), other);
    go->transform()->SetParent(holder->transform());
    // go now hangs two levels below inOther, so the scene change has to reach grandchildren too.
    holder->transform()->SetParent(inOther->transform());
    EXPECT_EQ(go->scene(), other) << "children move with their new root's scene";
}
