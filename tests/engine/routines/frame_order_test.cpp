#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

using engine::Engine;
using engine::GameObject;

// One frame runs: Update -> routines -> LateUpdate -> end-of-frame routines -> destroys -> draw.
TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Engine engine;
    std::vector<std::string> order;
    struct Probe : engine::Component {
        std::vector<std::string>* order;
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
        void OnDestroy() override { order->push_back("Destroy"); }
    };
    auto* go = GameObject::Create("probe");
    auto* probe = go->AddComponent<Probe>();
    probe->order = &order;
    auto routine = [&]() -> engine::Routine {
        co_await engine::NextFrame();
        order.push_back("Routine");
        co_await engine::EndOfFrame();
        order.push_back("EndOfFrame");
        Engine::Current().Destroy(Engine::Current().FindObjectOfType<Probe>()->gameObject());
    };
    probe->StartRoutine(routine());
    engine.onDraw = [&] { order.push_back("Draw"); };
    engine.Step();
    EXPECT_EQ(order,
              (std::vector<std::string>{"Update", "Routine", "LateUpdate", "EndOfFrame", "Destroy", "Draw"}));
}

TEST(FrameOrder, EndOfFrameWaitStartedInTheEndPhaseWaitsForTheNextFrame) {
    Engine engine;
    std::vector<std::int64_t> frames;
    auto* host = GameObject::Create("h")->AddComponent<engine::Component>();
    auto twice = [&]() -> engine::Routine {
        co_await engine::EndOfFrame();
        frames.push_back(Engine::Current().time().frameCount);
        co_await engine::EndOfFrame();
        frames.push_back(Engine::Current().time().frameCount);
    };
    host->StartRoutine(twice());
    engine.Step();
    engine.Step();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

// End-of-frame waiters are resumed in the order their routines were started, not the order they began
// waiting.
TEST(FrameOrder, EndOfFrameRoutinesResumeInStartOrder) {
    Engine engine;
    std::vector<std::string> order;
    auto* host = GameObject::Create("h")->AddComponent<engine::Component>();
    auto firstStarted = [&]() -> engine::Routine {
        co_await engine::NextFrame(); // begins its end-of-frame wait after the other one did
        co_await engine::EndOfFrame();
        order.push_back("first");
    };
    auto secondStarted = [&]() -> engine::Routine {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        order.push_back("second");
    };
    host->StartRoutine(firstStarted());
    host->StartRoutine(secondStarted());
    engine.Step();
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}
