// The controller's binding of the game's steps, its start for a player from before the tutorial, the
// authored configuration's loader and the active mascot's slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "services/testing/recording_analytics_manager.h"
#include "tutorial/game_tutorials/ftue.h"
#include "tutorial/game_tutorials/ftue_config_asset.h"
#include "tutorial/game_tutorials/onboarding_mascot.h"
#include "tutorial/game_tutorials/tutorial_names.h"

using Kiln::FTUE::FTUEConfig;
using Kiln::FTUE::FTUEManager;
using Kiln::FTUE::ScriptedAction;

namespace {

// Records which step ran, by the name of the handler.
struct RecordingSteps final : ITutorialSteps {
    // Handler names in the order of the calls, so a test can compare the whole list and notice an
    // extra call as well as a missing one.
    std::vector<std::string> ran;
    void DragTutorial(const ScriptedAction&) override { ran.push_back("DragTutorial"); }
    void PrepareTutorial(const ScriptedAction&) override { ran.push_back("PrepareTutorial"); }
    void MilestoneTutorial(const ScriptedAction&) override { ran.push_back("MilestoneTutorial"); }
    void GlobalUpgradesTutorial(const ScriptedAction&) override { ran.push_back("GlobalUpgradesTutorial"); }
    void DragBoosterTutorial(const ScriptedAction&) override { ran.push_back("DragBoosterTutorial"); }
    void MapTutorial(const ScriptedAction&) override { ran.push_back("MapTutorial"); }
};

// The controller receives steps by address, so the recorder has to outlive every action that a
// test triggers.
struct FTUESteps : ::testing::Test {
    engine::Engine engine;
    testing_support::RecordingAnalyticsManager analytics;
    Kiln::Core::ScopedAnalyticsManager scope{analytics};
    RecordingSteps steps;
};

TEST_F(FTUESteps, EachStepRunsForItsOwnActionIdOnly) {
    // Pairs of an action id and the handler expected to run for it. An empty handler means that no
    // step may run.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"drag_tutorial", "DragTutorial"},
        {"prepare_tutorial", "PrepareTutorial"},
        {"milestone_tutorial", "MilestoneTutorial"},
        {"global_tutorial", "GlobalUpgradesTutorial"},
        {"drag_booster_tutorial", "DragBoosterTutorial"},
        {"map_tutorial", "MapTutorial"},
        {"tutorial_completed", ""}, // an authored action without a step
    };
    std::vector<ScriptedAction> actions;
    // The go_ prefix keeps each trigger different from every action id, so completing one action
    // cannot start another. For map_tutorial the trigger is go_map_tutorial.
    for (const auto& [id, handler] : cases)
        actions.emplace_back(id, "go_" + id);
    FTUE* ftue = FTUE::Instance();
    ftue->Initialize(FTUEConfig(actions), &steps);
    EXPECT_TRUE(ftue->HasSteps());
    for (const auto& [id, handler] : cases) {
        // Emptied for each action, so the comparison below covers this trigger alone: exactly one
        // call to the right handler, or none.
        steps.ran.clear();
        ftue->Manager->TriggerAction("go_" + id);
        EXPECT_EQ(steps.ran, handler.empty() ? std::vector<std::string>{} : std::vector<std::string>{handler})
            << id;
        EXPECT_TRUE(ftue->Manager->EvaluateBoolean(id)) << id << " is marked shown as it starts";
    }
}

TEST_F(FTUESteps, WithoutStepsTheActionsStillCompleteAndNothingIsShown) {
    FTUE* ftue = FTUE::Instance();
    // With the steps argument left out the controller has no handlers, yet triggering must still
    // set the action's flag.
    ftue->Initialize(FTUEConfig({ScriptedAction("drag_tutorial", "start_tutorial")}));
    EXPECT_FALSE(ftue->HasSteps());
    ftue->Manager->TriggerAction("start_tutorial");
    EXPECT_TRUE(ftue->Manager->EvaluateBoolean("drag_tutorial"));
}

// A saved game with no tutorial state is a player from before the tutorial; anything else starts as it is.
TEST_F(FTUESteps, APlayerFromBeforeTheTutorialStartsAsOneWhoFinishedIt) {
    // savedGame goes to Initialize as its last argument, storedState decides whether a tutorial
    // context is in the store beforehand, and finished is the outcome expected of the two
    // together. Only a saved game without a context counts as finished.
    struct Case {
        const char* name;
        bool savedGame;
        bool storedState;
        bool finished;
    };
    const Case cases[] = {
        {"an old save", true, false, true},
        {"a fresh game", false, false, false},
        {"a save with its tutorial state", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An engine of its own gives each case an empty store. The controller saves into this one
        // rather than the fixture's, which the HasKey check below relies on.
        engine::Engine local;
        if (c.storedState)
            local.prefs().SetString(FTUEManager::FTUEContextKey,
                                    R"({"_contextVars":{"drag_completed":"True"}})");
        FTUE* ftue = FTUE::Instance();
        // The stored context has to be in place before this call, since Initialize decides here
        // whether the player counts as finished.
        ftue->Initialize(FTUEConfig({ScriptedAction("drag_tutorial", "start_tutorial"),
                                     ScriptedAction("upgrades_disabled", "init_tutorial")}),
                         &steps, c.savedGame);
        EXPECT_EQ(ftue->Completed(), c.finished);
        // None of these flags belongs to an authored action in this configuration, so for an old
        // save the controller has to set them itself.
        for (const char* flag : {"map_enabled", "global_upgrades_enabled", "drag_booster_completed",
                                 "global_upgrade_indicator_clicked", "milestone_button_clicked"})
            EXPECT_EQ(ftue->Manager->EvaluateBoolean(flag), c.finished) << flag;
        // For an old save the drag step is marked as shown without having run. That mark is what
        // keeps start_tutorial from starting it at the end of the loop.
        EXPECT_EQ(ftue->Manager->EvaluateBoolean("drag_tutorial"), c.finished);
        // The action is authored with the trigger init_tutorial, but its flag is still unset right
        // after Initialize in all three cases.
        EXPECT_FALSE(ftue->Manager->EvaluateBoolean("upgrades_disabled")) << "its taps are never suspended";
        EXPECT_FALSE(ftue->Manager->EvaluateBoolean("movable_free_given")) << "its free boosts stay unspent";
        EXPECT_TRUE(local.prefs().HasKey(FTUEManager::FTUEContextKey)) << "known as seen at the next start";
        steps.ran.clear();
        // The behaviour behind the flags: an old save gets no drag step, while the other two cases
        // still run it.
        ftue->Manager->TriggerAction("start_tutorial");
        EXPECT_EQ(steps.ran.empty(), c.finished);
    }
}

// The authored configuration read from a content folder of its own.
class ConfigAsset : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests of this fixture from
    // sharing files. The folders below it mirror the resource path, so FTUE/Config is read from
    // Resources/FTUE/Config.json.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("crateworks-ftue-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "Resources" / "FTUE");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is closed, and its text flushed, before the call
    // returns. Opening it also truncates it, so each call replaces the whole configuration.
    void Write(const std::string& text) { std::ofstream(dir / "Resources" / "FTUE" / "Config.json") << text; }

    std::filesystem::path dir;
};

TEST_F(ConfigAsset, ReadsTheActionsAndNamesTheFileAndFieldOfAFault) {
    engine::Engine engine;
    engine::Resources resources(dir.string());
    std::string error;
    // SetUp makes the folders but no file, so this first load meets a missing configuration.
    EXPECT_FALSE(Kiln::FTUE::LoadFTUEConfig(resources, "FTUE/Config", error));
    EXPECT_EQ(error, "FTUE/Config: missing");

    // Each text is paired with a part of the message it must cause. The unparsable one only has to
    // name the resource, while the wrong type inside an action must be located down to its index
    // and field.
    const std::vector<std::pair<std::string, std::string>> faults = {
        {"{", "FTUE/Config"},
        {"[]", "FTUE/Config: expected object"},
        {R"({"_actions":[{"_actionId":"map_tutorial","_repeats":"yes"}]})",
         "FTUE/Config: _actions[0]._repeats"},
    };
    for (const auto& [text, expected] : faults) {
        Write(text);
        // Without this the next load could be answered from the text read in an earlier round
        // instead of the file just written.
        resources.ClearCache();
        // A message left by the previous fault could otherwise satisfy the search below.
        error.clear();
        EXPECT_FALSE(Kiln::FTUE::LoadFTUEConfig(resources, "FTUE/Config", error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }

    Write(R"({"_actions":[{"_actionId":"map_tutorial","_trigger":"map_trigger","_repeats":true,
                           "_metadata":[{"key":"level","value":"1"}]}]})");
    resources.ClearCache();
    const auto config = Kiln::FTUE::LoadFTUEConfig(resources, "FTUE/Config", error);
    // Has to stop the test on failure, because the lines below dereference the configuration.
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Actions().size(), 1u);
    EXPECT_EQ(config->Actions()[0]->Trigger(), "map_trigger");
    EXPECT_TRUE(config->Actions()[0]->Repeats());
    // The metadata holds the text "1", which GetNumber converts to a number.
    EXPECT_EQ(config->Actions()[0]->GetNumber("level"), 1.0);
}

// A mascot stand-in: the booster drag step's view of it.
struct TestMascot : engine::Component, IOnboardingMascot {
    engine::Event<> assigned;
    engine::Transform* OnboardingTransform() override { return transform(); }
    // Hands out a reference, so whoever subscribes is attached to this mascot's own event.
    engine::Event<>& OnboardingAssigned() override { return assigned; }
};

// Follows the slot through being empty, filled, emptied by an unsuitable component, filled again
// and emptied by the death of its mascot.
TEST(ActiveMascot, HoldsOnlyALiveMascot) {
    engine::Engine engine;
    EXPECT_EQ(ActiveOnboardingMascot::Get(), nullptr);
    auto* mascot = engine::GameObject::Create("Mascot")->AddComponent<TestMascot>();
    auto* other = engine::GameObject::Create("Other")->AddComponent<TestMascot>();
    ActiveOnboardingMascot::Set(mascot);
    EXPECT_EQ(ActiveOnboardingMascot::Get(), mascot);
    ActiveOnboardingMascot::Set(other->transform()); // a component that is no mascot empties the slot
    EXPECT_EQ(ActiveOnboardingMascot::Get(), nullptr);
    // Filled again so that the null expected at the end can only come from the mascot's
    // destruction.
    ActiveOnboardingMascot::Set(mascot);
    engine.Destroy(mascot->gameObject());
    // The slot is checked after a frame has run, by which time the destroyed mascot must no longer
    // be handed out, although nobody called Set again.
    engine.Step();
    EXPECT_EQ(ActiveOnboardingMascot::Get(), nullptr);
}

} // namespace
