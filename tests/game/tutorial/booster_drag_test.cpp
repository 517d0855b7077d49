// The mascot's drag lesson, against the small interface the mascot will implement.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tutorial/game_tutorials/onboarding_mascot.h"
#include "tutorial_session.h"

namespace {

struct TestMascot : engine::Component, IOnboardingMascot {
    // The test invokes this itself in place of a real drag, so the mascot never has to move.
    engine::Event<> assigned;
    engine::Transform* OnboardingTransform() override { return transform(); }
    engine::Event<>& OnboardingAssigned() override { return assigned; }
};

// The lesson as the level-2 configuration gives it, after the first lessons are done.
TutorialSession& PastTheFirstLessons(TutorialSession& game) {
    game.DoTheDrag();
    game.Run(2);
    return game;
}

TEST(BoosterDragLesson, WithNoMascotItSaysSoAndShowsNothing) {
    TutorialSession game;
    PastTheFirstLessons(game);
    // Capturing starts before the trigger, since the message is logged during that call.
    engine::LogCapture log(game.engine.log());
    game.Tutorial().TriggerAction("drag_booster_trigger");
    // The flag is set even though the lesson had nothing to show.
    EXPECT_TRUE(game.Flag("drag_booster_tutorial"));
    EXPECT_TRUE(log.Contains("drag_booster_tutorial: no mascot is active"));
    EXPECT_FALSE(game.HandShown());
    EXPECT_FALSE(game.ScrollLocked());
}

TEST(BoosterDragLesson, TheHandLeadsTheMascotToTheSecondDockUntilItGetsThere) {
    TutorialSession game;
    PastTheFirstLessons(game);
    auto* mascot = engine::GameObject::Create("Mascot")->AddComponent<TestMascot>();
    mascot->transform()->localPosition = game.Dock(0)->transform()->position() + glm::vec3(0.0f, 0.0f, 3.0f);
    // Has to come before the trigger: with no active mascot the lesson shows nothing, as in the
    // test above.
    ActiveOnboardingMascot::Set(mascot);
    game.Tutorial().TriggerAction("drag_booster_trigger");
    EXPECT_TRUE(game.ScrollLocked());
    // Scrolling is locked by the time the trigger call returns, while the hand may take some
    // frames to appear.
    EXPECT_TRUE(game.RunUntil([&] { return game.HandShown(); }, 3.0));
    EXPECT_EQ(mascot->assigned.count(), 1u);

    // No frame runs between this call and the checks, so the lesson ends inside the event itself.
    mascot->assigned.Invoke();
    EXPECT_TRUE(game.Flag("drag_booster_completed"));
    EXPECT_FALSE(game.HandShown());
    EXPECT_FALSE(game.ScrollLocked());
    EXPECT_EQ(mascot->assigned.count(), 0u) << "the lesson stops listening to the mascot it was given";
}

} // namespace
