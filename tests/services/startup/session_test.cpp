/*
 * Runs KilnCore through simulated launches and checks what it counts, stores and reports: session
 * number, retention days, play time, a running experiment and network changes. Each test calls
 * Start, which builds a new engine over the preference store held by the fixture, then moves the
 * virtual clock, sends pause and quit, or makes remote configuration ready by hand. Results are
 * read from the recording analytics module, the captured log and the preferences. Recorded events
 * belong to the current launch alone, while preferences carry over to the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "services/core/kiln_core.h"
#include "services/testing/recording_services.h"
#include "services/testing/service_fixture.h"
#include "services/testing/test_modules.h"

using engine::DateTime;
using engine::DateTimeKind;
using Kiln::Core::KilnCore;
using Kiln::Core::KilnModuleKey;
using testing_support::ManualRemoteConfigModule;
using testing_support::RecordingAnalyticsModule;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, 0, DateTimeKind::Utc);
}

// Each Start is one launch of the game on the same stored preferences.
class Sessions : public ::testing::Test, public testing_support::ServiceFixture {
protected:
    void SetUp() override { testing_support::AuthorRecordingServices(*this); }
    KilnCore* Start(DateTime utc, double utcOffsetHours = 0.0) {
        // The capture was built on the old engine's log, so it goes first. The old engine is then
        // released before MakeEngine runs; assignment alone would build the second engine while
        // the first was still alive.
        log.reset();
        engine.reset();
        engine = MakeEngine(false, utc, utcOffsetHours);
        // Attached before KilnCore is added, so that messages logged while the component starts
        // are captured too.
        log = std::make_unique<engine::LogCapture>(engine->log());
        return engine::GameObject::Create("KilnCore")->AddComponent<KilnCore>();
    }
    RecordingAnalyticsModule& Events() {
        // Valid only after Start with the recording assets in place: the cast result is
        // dereferenced unchecked, so the analytics key must be held by the recording module.
        return *dynamic_cast<RecordingAnalyticsModule*>(
            KilnCore::Instance()->Modules().Find(KilnModuleKey::AnalyticsManager));
    }
    ManualRemoteConfigModule& Remote() {
        return *dynamic_cast<ManualRemoteConfigModule*>(
            KilnCore::Instance()->Modules().Find(KilnModuleKey::RemoteConfigManager));
    }
    std::vector<std::string> RetentionEvents() {
        std::vector<std::string> ids;
        // With position 0, rfind can match only at the start of the id, which makes it a prefix
        // test. The ids keep the order in which they were logged.
        for (const auto& e : Events().events)
            if (e.EventId.rfind("retention_", 0) == 0) ids.push_back(e.EventId);
        return ids;
    }

    // Declared before log, so that destruction, which runs in reverse, releases the capture while
    // its engine still exists.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(Sessions, FirstStartCountsTheSessionAndReportsFirstSessionOnceRemoteConfigIsReady) {
    Start(Utc(2026, 3, 10, 9));
    EXPECT_EQ(KilnCore::SessionCount(), 1);
    EXPECT_TRUE(KilnCore::IsFirstSession());
    EXPECT_TRUE(engine->prefs().HasKey("kiln-first-login"));
    EXPECT_EQ(RetentionEvents(), (std::vector<std::string>{"retention_0"}));
    EXPECT_EQ(engine->prefs().GetInt("kiln-retention-d0-reported"), 1);
    ASSERT_NE(Events().Find("NewSession"), nullptr);
    EXPECT_EQ(*Events().Find("NewSession")->Parameter("sessionCount"), "1");
    // The virtual clock has not moved since the start, hence zero seconds.
    EXPECT_EQ(*Events().Find("NewSession")->Parameter("sessionTime"), "0");
    EXPECT_TRUE(log->Contains("[Kiln][Core] Login at d0"));
    EXPECT_EQ(Events().Count("FirstSession"), 0u); // waits for remote configuration

    Remote().BecomeReady();
    EXPECT_EQ(Events().Count("FirstSession"), 1u);
    Remote().Initialized().Invoke(); // a second raise reports nothing more
    EXPECT_EQ(Events().Count("FirstSession"), 1u);

    // Second launch on the same UTC date, 14 hours 59 minutes later. The count goes from 1 to 2,
    // and with day 0 already marked as reported no retention event is expected.
    Start(Utc(2026, 3, 10, 23, 59));
    Remote().BecomeReady();
    EXPECT_EQ(KilnCore::SessionCount(), 2);
    EXPECT_FALSE(KilnCore::IsFirstSession());
    EXPECT_EQ(Events().Count("FirstSession"), 0u);
    EXPECT_TRUE(RetentionEvents().empty());
}

// Login days count calendar dates of the UTC clock from the first start, whatever the hour.
TEST_F(Sessions, RetentionDaysAreReportedOnceEachOnUtcDates) {
    // The day is the number expected in the login message, and reported holds the ids expected
    // from that launch alone. Rows share one store, so each depends on what the earlier ones saved
    // and their order matters.
    struct Launch {
        DateTime utc;
        int day;
        std::vector<std::string> reported;
    };
    // The first row fixes the first login at 31 December 2026. The second comes only 40 minutes
    // later yet is day 1, because dates are subtracted, not elapsed hours. Going back to 30
    // December gives -1, and 3 January still gives 3 afterwards.
    const Launch launches[] = {
        {Utc(2026, 12, 31, 23, 30), 0, {"retention_0"}},
        {Utc(2027, 1, 1, 0, 10), 1, {"retention_1"}}, // past midnight and the year's end
        {Utc(2027, 1, 1, 22, 0), 1, {}},              // same day again
        {Utc(2027, 1, 2, 12, 0), 2, {}},              // not a reported day
        {Utc(2026, 12, 30, 12, 0), -1, {}},           // clock set back before the first start
        {Utc(2027, 1, 3, 0, 0), 3, {"retention_3"}},
        {Utc(2027, 1, 7, 23, 59), 7, {"retention_7"}},
        {Utc(2027, 1, 7, 23, 59), 7, {}},
    };
    for (const Launch& launch : launches) {
        Start(launch.utc);
        EXPECT_TRUE(log->Contains("[Kiln][Core] Login at d" + std::to_string(launch.day)))
            << launch.utc.ToString();
        EXPECT_EQ(RetentionEvents(), launch.reported) << launch.utc.ToString();
    }
}

// Local dates would give another answer: ten hours ahead, the launches fall on 29 February at
// 06:00 and 1 March at 11:00, one day apart, whereas their UTC dates are two apart.
TEST_F(Sessions, RetentionFollowsUtcDatesNotLocalOnesAcrossAMonthEnd) {
    // 20:00 UTC on 28 February 2028 is already 29 February in a zone ten hours ahead.
    Start(Utc(2028, 2, 28, 20), 10.0);
    Start(Utc(2028, 3, 1, 1), 10.0); // the leap day lies between: two UTC days later
    EXPECT_TRUE(log->Contains("[Kiln][Core] Login at d2"));
}

TEST_F(Sessions, UnreadableFirstLoginCountsAsDayZero) {
    prefs.SetString("kiln-first-login", "not a date");
    // With four sessions already counted this is not a first start, so the unreadable date is read
    // and left in place, and the day falls back to 0.
    prefs.SetInt("kiln-sdk-session-count", 4);
    Start(Utc(2026, 5, 1));
    EXPECT_TRUE(log->Contains("[Kiln][Core] Can not parse the first login date: not a date"));
    EXPECT_TRUE(log->Contains("[Kiln][Core] Login at d0"));
    EXPECT_EQ(prefs.GetString("kiln-first-login"), "not a date"); // only a first start writes it
}

TEST_F(Sessions, PlayTimeIsBankedAtPauseAndQuitOncePerSessionPart) {
    // Time banked by earlier sessions. The total adds the current part to it: 1000 + 100 = 1100.
    prefs.SetFloat("kiln-sdk-session-time", 1000.0f);
    Start(Utc(2026, 3, 10, 9));
    auto& clock = testing_support::Virtual(*engine);
    clock.Skip(100);
    EXPECT_FLOAT_EQ(KilnCore::TotalPlayTime(), 1100.0f);

    engine->SendApplicationPause(true);
    const auto* paused = Events().Find("SessionTime");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(*paused->Parameter("sessionCount"), "1");
    EXPECT_EQ(*paused->Parameter("sessionTime"), "100");
    EXPECT_EQ(*paused->Parameter("time"), "1100");

    clock.Skip(40); // still paused: a second pause banks nothing more
    engine->SendApplicationPause(true);
    EXPECT_FLOAT_EQ(KilnCore::SavedSessionTime(), 1100.0f);

    // Resuming begins a new part, so the 40 paused seconds count nowhere: the quit reports 50 and
    // a total of 1100 + 50 = 1150.
    engine->SendApplicationPause(false);
    clock.Skip(50);
    engine->SendApplicationQuit();
    const auto* quit = Events().Find("SessionTimeQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(*quit->Parameter("sessionTime"), "50");
    EXPECT_EQ(*quit->Parameter("time"), "1150");
    EXPECT_FLOAT_EQ(KilnCore::SavedSessionTime(), 1150.0f);
}

TEST_F(Sessions, AQuitIsReportedOnceHoweverOftenItIsAnnounced) {
    // The window pauses then quits, and the game session quits again as it ends.
    Start(Utc(2026, 3, 10, 9));
    testing_support::Virtual(*engine).Skip(30);
    // The clock stands still from here on. The pause banks the 30 seconds, and a total of 60 would
    // mean that a quit had banked them again.
    engine->SendApplicationPause(true);
    engine->SendApplicationQuit();
    engine->SendApplicationQuit();
    EXPECT_EQ(Events().Count("SessionTime"), 1u);
    ASSERT_EQ(Events().Count("SessionTimeQuit"), 1u);
    EXPECT_EQ(*Events().Find("SessionTimeQuit")->Parameter("time"), "30");
    EXPECT_FLOAT_EQ(KilnCore::SavedSessionTime(), 30.0f);
}

TEST_F(Sessions, AClockSetBackDuringASessionBanksNoNegativeTime) {
    Start(Utc(2026, 3, 10, 9));
    // One hour before the start, a raw difference of -3600 seconds. The session time is held at 0,
    // so the pause does not lower the saved total.
    testing_support::Virtual(*engine).Set(Utc(2026, 3, 10, 8));
    EXPECT_FLOAT_EQ(KilnCore::CurrentSessionTime(), 0.0f);
    engine->SendApplicationPause(true);
    EXPECT_FLOAT_EQ(KilnCore::SavedSessionTime(), 0.0f);
}

TEST_F(Sessions, ExperimentIsReportedAtEveryStartOnceRemoteConfigIsReady) {
    for (int launch = 0; launch < 2; ++launch) {
        Start(Utc(2026, 3, 10 + launch));
        // Filled before BecomeReady, because the experiment is read and reported during that call.
        // Each launch has a new module, so the table is filled again every time.
        Remote().strings = {{"FIRName", "pricing"}, {"FIRVariant", "b"}};
        EXPECT_EQ(Events().Count("abtest_start"), 0u);
        Remote().BecomeReady();
        ASSERT_EQ(Events().Count("abtest_start"), 1u);
        EXPECT_EQ(*Events().Find("abtest_start")->Parameter("abtest_name"), "pricing");
        EXPECT_EQ(*Events().Find("abtest_start")->Parameter("abtest_variant"), "b");
    }
}

TEST_F(Sessions, ReachabilityChangesAreNoticedEveryThreeSecondsOfRealTime) {
    KilnCore* core = Start(Utc(2026, 3, 10));
    EXPECT_TRUE(log->Contains("[INTERNET] Network reachability: ViaLocalArea"));
    std::vector<engine::NetworkReachability> changes;
    core->NetworkReachabilityChanged.Subscribe([&](engine::NetworkReachability r) { changes.push_back(r); });
    engine->screen().internetReachability = engine::NetworkReachability::NotReachable;
    engine->time().timeScale = 0.0; // real time, not game time
    engine::HeadlessRunner runner(*engine);
    // 2.5 seconds fall short of the first check; one more second makes 3.5 and passes it.
    runner.StepSeconds(2.5);
    EXPECT_TRUE(changes.empty());
    runner.StepSeconds(1.0);
    EXPECT_EQ(changes, (std::vector<engine::NetworkReachability>{engine::NetworkReachability::NotReachable}));
    EXPECT_TRUE(log->Contains("[INTERNET] Network reachability changed from ViaLocalArea to NotReachable"));
    // Several more checks fall within these ten seconds, but the state stays the same, so the
    // event is not raised again.
    runner.StepSeconds(10);
    EXPECT_EQ(changes.size(), 1u);
    // Focus and resume check at once.
    engine->screen().internetReachability = engine::NetworkReachability::ViaCarrier;
    // No frame is stepped after this call, so the second change can only come from the call
    // itself.
    engine->SendApplicationFocus(true);
    EXPECT_EQ(changes.size(), 2u);
}

} // namespace
