/*
 * Pins down when destroyed objects really go away. Destroy just marks its target, and the next
 * Step runs the disable and destroy callbacks, frees the objects and empties the Refs to them. The
 * tests watch this through a journal of callbacks, through Refs and through lookups.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/recorder.h"
#include "engine/core/ref.h"

using engine::Engine;
using engine::GameObject;
using Lines = std::vector<std::string>;

TEST(Destruction, IsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go->transform());
    auto* r = go->AddComponent<Recorder>(j, "a");
    child->AddComponent<Recorder>(j, "b");
    engine::Ref<Recorder> ref(r);
    engine::Ref<GameObject> childRef(child);
    engine.Step();
    // Drops the start-up callbacks, so the journal below holds nothing but the lines of the
    // destroying frame.
    j.Clear();

    engine.Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    EXPECT_TRUE(go->destroyPending());
    engine.Step();
    // The parent's callbacks finish before the child's begin, although Destroy was called on the
    // parent alone.
    EXPECT_EQ(j.lines, (Lines{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}))
        << "destroyed objects get no more updates in the frame they die";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

TEST(Destruction, DestroyingAComponentKeepsItsObject) {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(j);
    engine::Ref<GameObject> goRef(go);
    engine.Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component pending destroy is no longer found";
    engine.Step();
    EXPECT_TRUE(goRef);
    EXPECT_EQ(go->components().size(), 1u) << "only the transform is left";
}

TEST(Destruction, OnDestroyMayDestroyMoreInTheSamePass) {
    Engine engine;
    struct Chain : engine::Component {
        engine::Ref<GameObject> next;
        // Asks for another destruction while one is under way. The single Step below must also
        // take the second object.
        void OnDestroy() override {
            if (next) Engine::Current().Destroy(next.get());
        }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    engine::Ref<GameObject> bRef(b);
    engine.Destroy(a);
    engine.Step();
    EXPECT_FALSE(bRef);
}
