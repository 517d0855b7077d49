/*
 * Pins the order and timing of component hooks by comparing a shared journal with exact lists of
 * lines. A case creates objects, advances frames with Step, and clears the journal between stages
 * so that a comparison covers one stage only. Activation changes write their lines at once, while
 * Start, Update and LateUpdate come from Step.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using Lines = std::vector<std::string>;

TEST(Lifecycle, HooksRunInEngineOrderAcrossFrames) {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>(j);
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable"}));
    j.Clear();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
    j.Clear();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"r.Update", "r.LateUpdate"}));
    j.Clear();
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    engine.SendApplicationQuit();
    EXPECT_EQ(j.lines, (Lines{"r.Pause", "r.Blur", "r.Quit"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* go = GameObject::Create("a");
    // Deactivated before the component is added, because on an active object Awake would run
    // inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>(j);
    engine.Step();
    EXPECT_TRUE(j.lines.empty());
    go->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable"}));
    j.Clear();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"r.OnDisable", "r.OnEnable"})) << "Awake runs once only";
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndDisabledComponentsSkipUpdate) {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    auto* rc = child->AddComponent<Recorder>(j, "c");
    engine.Step();
    j.Clear();
    // The child's own flag stays true; only the state derived from its parent changes, and that is
    // enough to send OnDisable.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"c.OnDisable"}));
    j.Clear();
    parent->SetActive(true);
    // Disabled again before the step, so the frame finds nothing to update and the journal holds
    // just the two switches.
    rc->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"c.OnEnable", "c.OnDisable"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j; // outlives the engine, whose teardown still writes to it
    Engine engine;
    struct Spawner : engine::Component {
        Journal* j;
        bool done = false;
        void Update() override {
            // Without this guard the spawner would add another Recorder on the second step, and
            // its Awake would spoil the expected lines.
            if (done) return;
            done = true;
            gameObject()->AddComponent<Recorder>(*j, "late");
        }
    };
    auto* go = GameObject::Create("a");
    // The pointer is set after AddComponent, which is in time because Update first runs in Step.
    go->AddComponent<Spawner>()->j = &j;
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"late.Awake", "late.OnEnable"}));
    j.Clear();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, TemplateComponentsAllExistBeforeFirstAwake) {
    Engine engine;
    struct Needy : engine::Component {
        bool sawPartner = false;
        void Awake() override { sawPartner = gameObject()->transform()->Find("partner") != nullptr; }
    };
    engine.templates().Register("Thing", [](engine::Transform* parent) {
        auto* root = GameObject::Create("Thing", parent);
        // Needy is added before its partner exists, so Awake can find the partner only if
        // Instantiate holds it back until the partner has been made.
        root->AddComponent<Needy>();
        GameObject::Create("partner", root->transform());
        return root;
    });
    auto* thing = GameObject::Instantiate("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_TRUE(thing->GetComponent<Needy>()->sawPartner);
    engine::LogCapture log(engine.log());
    EXPECT_EQ(GameObject::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Missing", engine::LogLevel::Error));
}
