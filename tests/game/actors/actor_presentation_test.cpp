// Skins, animator flags, carried stack and the progress bar an action node shows above its actor.
#include <set>
#include <string>

#include "engine/ui/image.h"
#include "game/actors/actor_fixture.h"
#include "game/actors/product_request_canvas.h"
#include "game/actors/progress_canvas.h"
#include "game/items/item.h"
#include "game/items/stack_visualizer.h"

namespace actor_test {
namespace {

// Joins the names of the skins not waiting for destruction. With two live skins the result would
// be something like "SkinASkinB", which matches none of the expected names.
std::string SkinName(const Actor* a) {
    std::string name;
    for (engine::Transform* child : a->skinParent->children())
        if (!child->gameObject()->destroyPending()) name += child->gameObject()->name();
    return name;
}

// SetSkin(-1) picks a skin at random. Each round checks the state twice: right after the call,
// while the old skin may still hang under the parent, and after one frame, when only the new one
// may remain.
TEST_F(ActorTest, RandomSkinReplacesTheOldOneAndItsAnimatorsAreCollectedAnew) {
    std::set<std::string> seen;
    // If the three skins are equally likely, 30 draws miss one of them about twice in 100,000
    // runs, so the check for three seen names hardly ever fails by chance.
    for (int i = 0; i < 30; ++i) {
        // Cleared each round so that the "Collected" line found below comes from this round's
        // SetSkin.
        log.Clear();
        actor->SetSkin(-1);
        const std::string skin = SkinName(actor);
        ASSERT_TRUE(skin == "SkinA" || skin == "SkinB" || skin == "SkinC") << skin;
        seen.insert(skin);
        ASSERT_EQ(actor->Animators().size(), 1u) << "the skin being destroyed is not collected";
        EXPECT_TRUE(log.Contains("[ANIM] Collected 1 animators"));
        // BuildSkin puts the animator on a "Body" child, so the skin's name is one level up.
        EXPECT_EQ(actor->Animators()[0]->gameObject()->parentObject()->name(), skin);
        runner.Step();
        EXPECT_EQ(actor->skinParent->childCount(), 1u);
    }
    EXPECT_EQ(seen.size(), 3u);

    actor->SetSkin(1);
    runner.Step();
    EXPECT_EQ(SkinName(actor), "SkinB");
    log.Clear();
    actor->SetSkin(3); // no such skin: refused, nothing changes
    EXPECT_TRUE(log.Contains("no skin 3"));
    runner.Step();
    EXPECT_EQ(SkinName(actor), "SkinB");
}

TEST_F(ActorTest, WalkingAndHoldingFlagsFollowTheMoveAndTheCarriedStack) {
    Kiln::Idle::ItemVisualization::StackVisualizer* stack = nullptr;
    // The callback runs before InitActor, so the stack is already assigned when the actor is
    // initialised.
    actor = MakeActor("Carrier", kRow, kCol, [&](Actor& a) {
        stack = engine::GameObject::Create("Stack", a.transform())
                    ->AddComponent<Kiln::Idle::ItemVisualization::StackVisualizer>();
        a.inventoryVisualizer = stack;
    });
    // Kept as a plain pointer to compare with the animator of the skin put on later.
    auto* animator = actor->Animators().at(0).get();

    auto* crate = engine::GameObject::Create("Crate")->AddComponent<Item>();
    auto* second = engine::GameObject::Create("Crate")->AddComponent<Item>();
    stack->AddItem(crate, nullptr, false, false, false);
    EXPECT_TRUE(animator->GetBool("isHolding"));
    EXPECT_TRUE(log.Contains("[HODL] 1"));
    // The stack goes through 1, 2, 1 and 0 crates; the flag may drop only at 0, not at the first
    // removal.
    stack->AddItem(second, nullptr, false, false, false);
    stack->RemoveItem(crate, nullptr, false, false);
    EXPECT_TRUE(animator->GetBool("isHolding")) << "one crate left";
    stack->RemoveItem(second, nullptr, false, false);
    EXPECT_FALSE(animator->GetBool("isHolding"));
    EXPECT_TRUE(log.Contains("[HODL] 0"));

    // Walking while holding: the flags are independent; the walking flag turns off on arrival.
    stack->AddItem(crate, nullptr, false, false, false);
    const engine::RoutineHandle move = actor->SetDestination(kRow + 1, kCol + 1);
    EXPECT_TRUE(animator->GetBool("IsWalking"));
    EXPECT_TRUE(animator->GetBool("isHolding"));
    SecondsUntilStopped(move);
    EXPECT_FALSE(animator->GetBool("IsWalking"));
    EXPECT_TRUE(animator->GetBool("isHolding"));

    // A new skin gets the flags from the next change on.
    actor->SetSkin(2);
    // Emptying the stack is the next change after the skin swap, and it must reach the new skin's
    // animator.
    stack->RemoveItem(crate, nullptr, false, false);
    const auto& animators = actor->Animators();
    ASSERT_EQ(animators.size(), 1u);
    EXPECT_NE(animators[0].get(), animator);
    // Looks for the flag itself, to show that the change was written to this animator and that
    // false is not just the answer for a flag nobody set.
    EXPECT_TRUE(animators[0]->bools().count("isHolding"));
    EXPECT_FALSE(animators[0]->GetBool("isHolding"));

    // A destroyed actor no longer listens to the stack.
    stack->transform()->SetParent(nullptr);
    // The stack was created under the actor and is detached first so that it outlives it and can
    // still report changes. The frame afterwards lets the destruction finish.
    engine.Destroy(actor->gameObject());
    runner.Step();
    log.Clear();
    stack->AddItem(crate, nullptr, false, false, false);
    EXPECT_FALSE(log.Contains("[HODL]"));
}

TEST_F(ActorTest, InitHidesTheCanvasesAndActionNodesShowTheProgressBar) {
    engine::GameObject* bar = nullptr;
    ProgressCanvas* progress = nullptr;
    ProductRequestCanvas* request = nullptr;
    actor = MakeActor("Worker", kRow, kCol, [&](Actor& a) {
        bar = engine::GameObject::Create("Progress", a.transform());
        // Set before MakeActor reaches InitActor, so this is the scale the bar must return to. A
        // value other than 1 tells a restored scale from a default one.
        bar->transform()->localScale = glm::vec3(0.01f);
        progress = bar->AddComponent<ProgressCanvas>();
        progress->progressFillImage =
            engine::GameObject::Create("Fill", bar->transform())->AddComponent<engine::Image>();
        request = engine::GameObject::Create("Request", a.transform())->AddComponent<ProductRequestCanvas>();
        a.progressCanvas = progress;
        a.productCanvas = request;
    });
    // Long enough for the pop-out that follows InitActor to end and switch both canvases off.
    runner.StepSeconds(0.25);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(request->gameObject()->activeSelf());

    ActionNode* node = MakeNode(kRow, kCol);
    int pieces = 0;
    node->ActionPieceCompleted.Subscribe([&](const ActionEventParams&) { ++pieces; });
    // One second of action is sampled at 0.5 s, with the bar partly filled, and at 0.5 + 0.55 =
    // 1.05 s, just after the piece completes. The last 0.25 s leaves time for the bar to pop out.
    node->StartAction(actor, 1.0f);
    EXPECT_TRUE(bar->activeSelf());
    runner.StepSeconds(0.5);
    EXPECT_NEAR(bar->transform()->localScale.x, 0.01f, 1e-4f) << "pops back to the scale Init captured";
    // Only the open range between 0 and 1 is checked, so the test does not fix the curve of the
    // fill.
    const float halfway = progress->progressFillImage->fillAmount;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    runner.StepSeconds(0.55);
    EXPECT_EQ(pieces, 1);
    runner.StepSeconds(0.25);
    EXPECT_FALSE(bar->activeSelf()) << "hidden after the action";
}

} // namespace
} // namespace actor_test
