// The frame visits only components with a per-frame hook; these cases pin the iteration rules that the
// per-hook lists must keep: registration order, additions wait for the next frame, removals and
// enabling mid-frame are seen at once, and inherited or hidden hooks still run.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using Lines = std::vector<std::string>;

namespace {
// Runs `action` from inside its own Update, once.
struct Trigger : engine::Component {
    std::function<void()> action;
    void Update() override {
        if (auto a = std::exchange(action, nullptr)) a();
    }
};
struct InheritsUpdate : Recorder {
    using Recorder::Recorder;
};
class HiddenUpdate : public engine::Component {
public:
    explicit HiddenUpdate(Journal& journal) : journal_(journal) {}

private:
    void Update() override { journal_.Add("hidden.Update"); }
    Journal& journal_;
};
struct NoHooks : engine::Component {};
} // namespace

TEST(FrameLists, RemovalsEnablesAndAdditionsMidFrameKeepTheRules) {
    Journal j;
    Engine engine;
    auto* trigger = GameObject::Create("t")->AddComponent<Trigger>();
    auto* doomed = GameObject::Create("d")->AddComponent<Recorder>(j, "doomed");
    auto* sleeper = GameObject::Create("s")->AddComponent<Recorder>(j, "sleeper");
    GameObject::Create("n")->AddComponent<NoHooks>();
    engine.Step();
    sleeper->SetEnabled(false);
    j.Clear();
    Recorder* late = nullptr;
    trigger->action = [&] {
        engine.DestroyImmediate(doomed->gameObject());
        sleeper->SetEnabled(true);
        late = GameObject::Create("l")->AddComponent<Recorder>(j, "late");
    };
    engine.Step();
    // The re-enabled component updates in this very frame; the one made here waits for the next.
    EXPECT_EQ(j.lines, (Lines{"doomed.OnDisable", "doomed.OnDestroy", "sleeper.OnEnable", "late.Awake",
                              "late.OnEnable", "sleeper.Update", "sleeper.LateUpdate"}));
    j.Clear();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"late.Start", "sleeper.Update", "late.Update", "sleeper.LateUpdate",
                              "late.LateUpdate"}));
    ASSERT_NE(late, nullptr);
}

TEST(FrameLists, InheritedAndHiddenHooksStillRunInRegistrationOrder) {
    Journal j;
    Engine engine;
    GameObject::Create("a")->AddComponent<InheritsUpdate>(j, "inherited");
    GameObject::Create("b")->AddComponent<HiddenUpdate>(j);
    GameObject::Create("c")->AddComponent<Recorder>(j, "plain");
    engine.Step();
    j.Clear();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"inherited.Update", "hidden.Update", "plain.Update", "inherited.LateUpdate",
                              "plain.LateUpdate"}));
}

TEST(FrameLists, ManyDestroysCompactTheListsWithoutSkippingTheSurvivors) {
    Journal j;
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 50; ++i)
        objects.push_back(
            GameObject::Create("o")->AddComponent<Recorder>(j, std::to_string(i))->gameObject());
    engine.Step();
    for (int i = 0; i < 50; ++i)
        if (i % 10 != 0) engine.Destroy(objects[i]);
    engine.Step();
    j.Clear();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"0.Update", "10.Update", "20.Update", "30.Update", "40.Update", "0.LateUpdate",
                              "10.LateUpdate", "20.LateUpdate", "30.LateUpdate", "40.LateUpdate"}));
}
