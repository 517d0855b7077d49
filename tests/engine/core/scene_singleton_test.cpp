/*
 * Checks a component type meant to have one instance: how that instance is found or made, what
 * happens to a second one, and what remains after destruction. Registry counts the singleton's
 * callbacks so that the cases can see them run, and a captured log shows what is reported.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_singleton.h"
#include "engine/scene/scene_manager.h"

using engine::Engine;
using engine::GameObject;

namespace {
class Registry : public SceneSingleton<Registry> {
public:
    int awakened = 0, started = 0;
    // Static because the count is read after the instance is gone; it carries over between cases,
    // so the case that checks it resets it first.
    static inline int destroyedCalls = 0;

protected:
    void SingletonAwakened() override { ++awakened; }
    void SingletonStarted() override { ++started; }
    void SingletonDestroyed() override { ++destroyedCalls; }
};
} // namespace

TEST(SceneSingleton, InstanceIsCreatedOnDemandAndSurvivesSceneLoads) {
    Engine engine;
    engine.scenes().Register("A", [](engine::Scene&) {});
    Registry* first = Registry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "__Registry (Singleton)");
    EXPECT_EQ(first->awakened, 1);
    EXPECT_TRUE(Registry::IsAwakened);
    engine.Step();
    EXPECT_EQ(first->started, 1);
    // Loading A must leave the instance alone, so the pointer taken before the load still has to
    // match.
    engine.scenes().LoadScene("A");
    EXPECT_EQ(Registry::Instance(), first);
}

TEST(SceneSingleton, PlacedInstanceIsFoundAndDuplicatesLoseTheirComponent) {
    Engine engine;
    auto* placed = GameObject::Create("placed")->AddComponent<Registry>();
    placed->PrintTrace = true;
    EXPECT_EQ(Registry::Instance(), placed);

    engine::LogCapture log(engine.log());
    auto* dupObject = GameObject::Create("dup");
    // The component's trace flag is authored, so it is known before its creation callback.
    engine.BeginBatch();
    dupObject->AddComponent<Registry>()->PrintTrace = true;
    engine.EndBatch(dupObject);
    // The checks on the duplicate come after a frame, by which time its component has been
    // removed.
    engine.Step();
    EXPECT_TRUE(
        log.Contains("Duplicated instance of singleton Registry found on 'dup'", engine::LogLevel::Warning));
    EXPECT_EQ(dupObject->GetComponent<Registry>(), nullptr);
    EXPECT_FALSE(dupObject->destroyPending()) << "the duplicate's object stays";
    EXPECT_EQ(Registry::Instance(), placed);
    EXPECT_EQ(placed->awakened, 1);
}

TEST(SceneSingleton, SilentWithoutTraceAndNeverRecreatedAfterDestruction) {
    Engine engine;
    engine::LogCapture log(engine.log());
    Registry::destroyedCalls = 0;
    auto* placed = GameObject::Create("placed")->AddComponent<Registry>();
    GameObject::Create("dup")->AddComponent<Registry>();
    engine.Step();
    EXPECT_TRUE(log.lines().empty());
    engine.Destroy(placed->gameObject());
    engine.Step();
    EXPECT_TRUE(Registry::IsDestroyed);
    EXPECT_EQ(Registry::destroyedCalls, 1);
    // A lookup after destruction gives null and makes no replacement, which the next line confirms
    // by finding no Registry.
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Registry>().size(), 0u);
}

TEST(SceneSingleton, TraceLinesCarryFrameAndUpperCaseType) {
    Engine engine;
    auto* placed = GameObject::Create("placed")->AddComponent<Registry>();
    placed->PrintTrace = true;
    engine::LogCapture log(engine.log());
    engine.Step();
    engine.Step();
    // Two steps have run, so the line carries frame 2, and the type name appears as REGISTRY.
    placed->PrintLog("hello {0}", 42);
    EXPECT_TRUE(log.Contains("<b>[2][REGISTRY] hello 42 </b>", engine::LogLevel::Info));
}
