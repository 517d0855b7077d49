/*
 * Plays the consent popup through whole game starts: assets are authored, an engine is launched on
 * a chosen date, time is stepped and a button is tapped on screen. What a start decides depends on
 * the configuration, the date and the preferences left by earlier starts, so the store outlives
 * each engine within a test. Launch must come before any helper that reaches the consent module,
 * and time must pass before the popup can be pressed.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "services/core/consent/consent_initializer.h"
#include "services/core/consent/show_date_text.h"
#include "services/core/kiln_core.h"
#include "services/root/service_root.h"
#include "services/testing/service_fixture.h"

using Kiln::Core::ATTResponseStatus;
using Kiln::Core::ConsentInitializer;
using Kiln::Core::KilnCore;

namespace {

enum class Answer { No, Yes };

class ConsentPopup : public ::testing::Test, public testing_support::ServiceFixture {
protected:
    void SetUp() override { Author(true, true); }
    // Writes the configuration that a later Launch reads, so a change has no bearing on an engine
    // already running.
    void Author(bool useConsentFlow, bool showPopup) {
        WriteAsset("Initializers/ConsentInitializer", R"({"component": "ConsentInitializer"})");
        WriteAsset("KilnConfigs/AppConfiguration",
                   std::string(R"({"_useConsentFlow": )") + (useConsentFlow ? "true" : "false") +
                       R"(, "_showPrePermissionPopup": )" + (showPopup ? "true" : "false") + "}");
    }
    // One start of the game on the given local day (9:00), with the store kept from earlier starts.
    void Launch(int year, int month, int day) {
        // The capture is attached to the old engine's log, so it has to go before that engine
        // does.
        log.reset();
        engine.reset(); // one engine at a time
        engine = MakeEngine(
            false, engine::DateTime::FromCivil(year, month, day, 9, 0, 0, engine::DateTimeKind::Utc));
        log = std::make_unique<engine::LogCapture>(engine->log());
        Kiln::Core::ServiceSettings settings;
        settings.dataDir = data();
        settings.adsEnabled = false;
        Kiln::Core::StartServiceRoot(settings);
    }
    // Valid only after Launch: the cast result is dereferenced unchecked, so a missing manager or
    // one of another type would crash here.
    ConsentInitializer& consent() { return *dynamic_cast<ConsentInitializer*>(KilnCore::ConsentManager()); }
    bool Finished() {
        return KilnCore::Instance()->IsModuleFinalized(Kiln::Core::KilnModuleKey::ConsentInitializer);
    }
    void Step(double seconds) { engine::HeadlessRunner(*engine).StepSeconds(seconds); }
    // Presses the popup's button as a player would: a tap at its place on screen.
    void Press(Answer answer) {
        // The popup must exist and have finished opening, or the tap has no working button to hit.
        engine::GameObject* popup = consent().Popup()->gameObject();
        engine::Transform* button =
            popup->transform()->Find("Panel")->Find(answer == Answer::No ? "NoButton" : "YesButton");
        engine->input().Tap(
            button->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center());
        Step(0.5); // the tap, then the closing animation
    }
    // Launches, and when the popup comes answers it; true when it came.
    bool LaunchAndAnswer(int year, int month, int day, Answer answer) {
        Launch(year, month, day);
        // The popup appears after 1 s and opens in 0.25 s, so at 1.5 s its buttons already
        // respond.
        Step(1.5);
        // A null popup means that this start offered none, and the answer goes unused.
        if (!consent().Popup()) return false;
        Press(answer);
        return true;
    }

    ~ConsentPopup() override {
        log.reset();
        engine.reset();
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(ConsentPopup, OpensAfterASecondStopsTheGameAndNoStoresTheRefusalAndFinishes) {
    Launch(2026, 3, 10);
    Step(0.9);
    EXPECT_FALSE(consent().Popup()->gameObject()->activeSelf());
    // This brings the total to 1.4 s, past the 1 s delay and the 0.25 s opening.
    Step(0.5);
    ASSERT_TRUE(consent().Popup()->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine->time().timeScale, 0.0);
    EXPECT_FALSE(Finished());
    auto* no = consent().Popup()->_noButton.get();
    EXPECT_TRUE(no->interactable); // the opening (0.25 s of real time) played while the game stood still

    Press(Answer::No);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(consent().ATTStatus(), ATTResponseStatus::Incompatible);
    EXPECT_EQ(engine->time().timeScale, 1.0);
    // The default of -1 tells a stored refusal, 0, from a key that was never written.
    EXPECT_EQ(prefs.GetInt(ConsentInitializer::PrePopupAcceptKey, -1), 0);
    EXPECT_EQ(prefs.GetInt(ConsentInitializer::PrePopupShowCountKey, 0), 1);
    EXPECT_EQ(prefs.GetString(ConsentInitializer::PrePopupShowDateKey, ""), "2026-03-10 09:00:00");
    EXPECT_TRUE(log->Contains("[CONSENT] OPT-OUT"));
    Step(0.1);
    EXPECT_EQ(consent().Popup(), nullptr); // destroyed after its closing
}

// Starts over several days: the popup comes on at most two starts while refused, never twice on the same
// day of the month, and never again once accepted.
TEST_F(ConsentPopup, OfferedOnAtMostTwoStartsNeverTwiceOnTheSameDayOfTheMonth) {
    struct Start {
        int month, day;
        Answer answer;
        bool popup;
    };
    // In the second history 10 April is turned down because it shares day 10 with the last
    // showing, and 11 April then gets the second and final offer. In the accepted history, 1 May
    // has a new day and only one earlier showing, so acceptance alone keeps the popup away.
    const std::vector<std::pair<const char*, std::vector<Start>>> histories = {
        {"refused twice",
         {{3, 10, Answer::No, true},
          {3, 10, Answer::No, false},
          {3, 11, Answer::No, true},
          {3, 12, Answer::No, false}}},
        {"same day of another month",
         {{3, 10, Answer::No, true}, {4, 10, Answer::No, false}, {4, 11, Answer::No, true}}},
        {"accepted", {{3, 10, Answer::Yes, true}, {3, 11, Answer::No, false}, {5, 1, Answer::No, false}}},
    };
    for (const auto& [name, starts] : histories) {
        SCOPED_TRACE(name);
        // Each history must begin as a fresh install; within it the preferences carry over from
        // start to start.
        prefs.DeleteAll();
        for (const Start& start : starts) {
            SCOPED_TRACE(start.day);
            EXPECT_EQ(LaunchAndAnswer(2026, start.month, start.day, start.answer), start.popup);
            // Holds whether or not the popup came, so a start without an offer does not leave the
            // module waiting.
            EXPECT_TRUE(Finished());
            EXPECT_EQ(consent().ATTStatus(), ATTResponseStatus::Incompatible);
        }
    }
    // Reads what the last history stored, so the accepted one has to stay at the end of the list.
    EXPECT_EQ(prefs.GetInt(ConsentInitializer::PrePopupAcceptKey, 0), 1);
}

TEST_F(ConsentPopup, WithoutTheConsentFlowOrThePopupTheModuleFinishesAtOnce) {
    for (const auto& [flow, popup] : {std::pair{false, true}, std::pair{true, false}}) {
        Author(flow, popup);
        Launch(2026, 3, 10);
        // No step has run since Launch, so finishing here proves that the popup's delay was not
        // waited for.
        EXPECT_TRUE(Finished());
        EXPECT_EQ(consent().Popup(), nullptr);
        EXPECT_EQ(consent().ATTStatus(), ATTResponseStatus::Incompatible);
        // The bypass message belongs to the disabled flow; hiding just the popup finishes without
        // it.
        EXPECT_EQ(log->Contains("[CONSENT] Bypass consent flow"), !flow);
    }
}

TEST_F(ConsentPopup, ACorruptedShowDateIsReportedAndTreatedAsAbsent) {
    // Read as day/month, this is the day of the launch below, so a lenient parser would withhold
    // the popup. Seeing it proves that the date was discarded.
    prefs.SetString(ConsentInitializer::PrePopupShowDateKey, "10/03/2026 9:00");
    EXPECT_TRUE(LaunchAndAnswer(2026, 3, 10, Answer::Yes));
    EXPECT_TRUE(log->Contains("[KILN][CONSENT] Saved date for the pre permission popup is corrupted."));
    // The samples include an impossible day, a wrong separator and a month out of range, so both
    // layout and calendar are checked.
    for (const char* bad : {"2026-02-30 09:00:00", "2026-03-10T09:00:00", "2026-13-01 00:00:00", ""})
        EXPECT_FALSE(Kiln::Core::ParseShowDate(bad)) << bad;
}

} // namespace
