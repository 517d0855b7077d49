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

// Timed waits sit in heaps apart from the waits asked each frame; waits of every kind that end in the same
// frame still resume in the order their routines were started, a routine stopped by an earlier one in the
// pass does not resume, and a zero-second wait begun during the pass waits for the next frame.
TEST(FrameOrder, WaitsOfEveryKindEndingTogetherResumeInStartOrder) {
    Engine engine;
    std::vector<std::string> order;
    auto* host = GameObject::Create("h")->AddComponent<engine::Component>();
    engine::RoutineHandle stopped;
    auto realWait = [&]() -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(0.03);
        order.push_back("real");
        host->StopRoutine(stopped);
        co_await engine::WaitForSeconds(0.0);
        order.push_back("real again");
    };
    auto nextFrames = [&]() -> engine::Routine {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        order.push_back("frame");
    };
    auto stoppedByReal = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.03);
        order.push_back("stopped one");
    };
    auto gameWait = [&]() -> engine::Routine {
        co_await engine::WaitForSeconds(0.03);
        order.push_back("game");
    };
    bool ready = false;
    auto condition = [&]() -> engine::Routine {
        co_await engine::WaitUntil([&] { return ready; });
        order.push_back("condition");
    };
    host->StartRoutine(realWait());
    host->StartRoutine(nextFrames());
    stopped = host->StartRoutine(stoppedByReal());
    host->StartRoutine(gameWait());
    host->StartRoutine(condition());
    engine.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{}));
    ready = true;
    engine.Step(0.02); // 0.04 s: every timed wait has ended, the second frame too, the condition holds
    EXPECT_EQ(order, (std::vector<std::string>{"real", "frame", "game", "condition"}));
    engine.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"real", "frame", "game", "condition", "real again"}));
}
