/*
 * Checks how boosters are stored, logged and counted down. The record tests send booster data and
 * booster upgrades through JSON and back, looking at number kinds, member order, defaults and
 * error paths. The tracker tests start boosters against the engine's virtual clock, move time on
 * by stepping frames or skipping the clock, and collect what BoosterFinished reports. Skipping the
 * clock alone ends nothing: frames have to run afterwards for the tracker to notice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "economy_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/json/json.h"
#include "engine/time/clock.h"
#include "game/economy/boosters/booster_analytics.h"
#include "game/economy/boosters/booster_data.h"
#include "game/economy/boosters/booster_tracker.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "services/core/kiln_core.h"
#include "services/testing/recording_analytics_manager.h"

using namespace economy_test;
using engine::DateTime;
using engine::DateTimeKind;
using engine::json::Json;

namespace {

// The mark that a packed end time carries on top of its ticks when it is UTC. The tick counts used
// here are far below this bit, so adding it sets the bit without touching the ticks.
constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;

using BoosterRecordsTest = EconomyTest;

// An index may be stored as text or as a number. Both read as the same integer, but each has to be
// written back in the form it came in, so "4" stays text and 4 stays a number.
TEST_F(BoosterRecordsTest, BoosterDataKeepsTheFormOfItsIndexThroughJson) {
    struct Case {
        const char* metadata;
        std::optional<std::int32_t> index;
    };
    // The accepted edges are a negative index, the largest 32-bit value and 7.0, a floating-point
    // number with a whole value. Missing metadata gives no index, which differs from index 0.
    const std::vector<Case> cases = {
        {R"({"index":"4"})", 4},   // started for a chosen dock
        {R"({"index":4})", 4},     // picked at random
        {R"({"index":"-1"})", -1}, //
        {R"({"index":2147483647})", 2147483647},
        {R"({"index":7.0})", 7},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        const Json stored = Json::parse(std::string(R"({"id":"speed","endTimestamp":)") +
                                        std::to_string(kUtcBit + 638'000'000'000'000'000) +
                                        R"(,"metadata":)" + c.metadata + "}");
        BoosterData data;
        data.FromJson(stored, "game-data: levelData.gameData._activeBoosters[0]");
        EXPECT_EQ(data.Index(), c.index) << c.metadata;
        EXPECT_EQ(data.HasIndex(), c.index.has_value());
        Json written = Json::object();
        data.ToJson(written);
        EXPECT_EQ(written, stored) << c.metadata;
        // Comparing the text is stricter than comparing the values: it also fails if 7.0 comes
        // back as 7 or if members change places.
        EXPECT_EQ(written.dump(), stored.dump()) << "member order and number kinds kept";
    }
}

// Holds what an index must not be: text that is not wholly a number, a fraction, another JSON
// kind, or 2147483648, one past the 32-bit limit. The path given by the caller must come back in
// the error with .metadata.index added, so a bad save can be traced to its field.
TEST_F(BoosterRecordsTest, BadIndexNamesTheFileAndField) {
    for (const char* bad : {R"("four")", R"("4x")", R"("")", "4.5", "2147483648", "true", "[4]"}) {
        BoosterData data;
        try {
            data.FromJson(Json::parse(std::string(R"({"id":"a","metadata":{"index":)") + bad + "}}"),
                          "game-data: levelData.gameData._activeBoosters[2]");
            // Reached only if FromJson returned without throwing. It records the failure and lets
            // the loop go on to the other values.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const engine::json::JsonError& error) {
            EXPECT_NE(std::string(error.what())
                          .find("game-data: levelData.gameData._activeBoosters[2].metadata.index"),
                      std::string::npos)
                << error.what();
        }
        EXPECT_FALSE(data.HasIndex()) << "a refused read leaves the record as it was";
    }
}

TEST_F(BoosterRecordsTest, EndTimestampIsThePackedUtcTime) {
    const DateTime end = DateTime::FromCivil(2026, 3, 1, 12, 10, 0, DateTimeKind::Utc);
    BoosterData data("income", end);
    EXPECT_EQ(data.endTimestamp, end.ticks + kUtcBit);
    EXPECT_EQ(data.EndTime(), end);
    EXPECT_EQ(data.EndTime().kind, DateTimeKind::Utc);
    // `out` is written between the two setters, so it shows the text form, while the last check
    // reads the number form that replaced it in the record.
    data.SetIndexText(4);
    Json out = Json::object();
    data.ToJson(out);
    // The kind matters because a double has 53 bits of precision, too few to hold every tick of a
    // value above 2^62.
    EXPECT_TRUE(out["endTimestamp"].is_number_integer());
    EXPECT_EQ(out["endTimestamp"].get<std::int64_t>(), end.ticks + kUtcBit);
    EXPECT_EQ(out["metadata"]["index"], "4");
    data.SetIndexNumber(4);
    EXPECT_EQ(data.metadata["index"], 4);
}

TEST_F(BoosterRecordsTest, UpgradesWriteTheirMembersInOrderAndDefaultWhenMissing) {
    BoosterUpgrade booster("mascot", "Mascot", "Faster packing",
                           {MakeEffect({Mul("packaging_duration", 0.5)})}, 250, "mascot_icon");
    // 120.5 is exact in a float, so widening it for JSON adds no stray digits and the text can be
    // compared as "120.5".
    booster.duration = 120.5f;
    booster.stackableDuration = false;
    Json out = Json::object();
    booster.ToJson(out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : out.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"_id", "_title", "_description", "_effects", "_price", "_iconName",
                                        "duration", "rewarded", "pickRandomSupply", "stackableDuration"}));
    EXPECT_EQ(out["duration"].dump(), "120.5");

    BoosterUpgrade read;
    read.FromJson(out, "Levels/level1");
    EXPECT_EQ(read.Id(), "mascot");
    EXPECT_EQ(read.Price(), 250);
    EXPECT_EQ(read.IconName(), "mascot_icon");
    ASSERT_EQ(read.Effects().size(), 1u);
    // Reading creates new effect objects, so their modifiers are compared and not the pointers.
    EXPECT_EQ(read.Effects()[0]->modifiers, booster.Effects()[0]->modifiers);
    EXPECT_FLOAT_EQ(read.duration, 120.5f);
    EXPECT_FALSE(read.stackableDuration);

    // With only an id present, the other members must fall back to their defaults: 300 seconds,
    // all three flags true and no effects.
    BoosterUpgrade sparse;
    sparse.FromJson(Json::parse(R"({"_id": "income"})"), "Levels/level1");
    EXPECT_FLOAT_EQ(sparse.duration, 300.0f);
    EXPECT_TRUE(sparse.rewarded);
    EXPECT_TRUE(sparse.pickRandomSupply);
    EXPECT_TRUE(sparse.stackableDuration);
    EXPECT_TRUE(sparse.Effects().empty());
}

TEST_F(BoosterRecordsTest, ActivationSendsBothAnalyticsEvents) {
    testing_support::RecordingAnalyticsManager analytics;
    // Declared after the recorder, so it is destroyed first and the recorder is still alive while
    // the scope ends.
    Kiln::Core::ScopedAnalyticsManager scope(analytics);
    LogBoosterActivated(2, "income_boost");
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].EventId, "BoosterActivated");
    const Kiln::Analytics::KilnAnalyticsEvent::ParameterList expected = {{"playerLevel", "2"},
                                                                         {"boosterId", "income_boost"}};
    ASSERT_TRUE(analytics.events[0].Parameters);
    EXPECT_EQ(*analytics.events[0].Parameters, expected);
    // The second event carries the level and the booster in its id and has no parameters. The id
    // is compared letter for letter, so the spelling here is part of what is sent.
    EXPECT_EQ(analytics.events[1].EventId, "BoosterActivvated_2_income_boost");
    EXPECT_FALSE(analytics.events[1].Parameters);
    EXPECT_EQ(analytics.events[0].Value, 0.0f);
}

// ---- Tracker on engine frames and the virtual clock ----

struct Host : engine::Component {};

// Gives each test a tracker on its own host object. The engine belongs to the base class, so it
// exists before the host is created and outlives the tracker. Subscribing in the constructor body
// is late enough for `finished` to be constructed already.
class BoosterTrackerTest : public EconomyTest {
protected:
    BoosterTrackerTest()
        : host(engine::GameObject::Create("playfield")->AddComponent<Host>()), runner(engine) {
        tracker = std::make_unique<BoosterTracker>(*host);
        tracker->BoosterFinished.Subscribe([this](const BoosterDataPtr& data) { finished.push_back(data); });
    }
    // The cast is unchecked and relies on the test engine running on a VirtualClock.
    engine::VirtualClock& clock() { return static_cast<engine::VirtualClock&>(engine.clock()); }
    // Starts a booster that ends the given number of virtual seconds from now. It returns the
    // shared record, so a test can compare identity or move the end time while the tracker is
    // counting.
    BoosterDataPtr Start(const std::string& id, double seconds) {
        auto data = std::make_shared<BoosterData>(id, clock().UtcNow().AddSeconds(seconds));
        EXPECT_TRUE(tracker->AddTracker(data));
        return data;
    }

    Host* host;
    engine::HeadlessRunner runner;
    std::unique_ptr<BoosterTracker> tracker;
    std::vector<BoosterDataPtr> finished;
};

TEST_F(BoosterTrackerTest, BoosterEndsOnceItsEndTimeHasPassedOnRealTime) {
    engine::LogCapture log(engine.log());
    const auto data = Start("speed", 3.0);
    EXPECT_TRUE(log.Contains("[BOOSTER] Starting booster: speed duration: 0:00:03"));
    ASSERT_NE(tracker->GetActiveBooster("speed"), nullptr);
    EXPECT_EQ(tracker->GetActiveBooster("speed")->data, data);

    engine.time().timeScale = 0.0; // a paused game does not stop the countdown
    runner.StepSeconds(2.5);
    EXPECT_TRUE(finished.empty());
    // The total is now 4.1 seconds: the 3 second end, up to one second until the next poll, and a
    // little margin.
    runner.StepSeconds(1.6); // polled each real second: noticed at most about a second late
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], data);
    EXPECT_EQ(tracker->GetActiveBooster("speed"), nullptr);
    EXPECT_TRUE(log.Contains("[BOOSTER] Booster finished. speed"));
    // Further frames must not report the same booster again.
    runner.StepSeconds(5);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(BoosterTrackerTest, ExtendingTheEndTimeNeedsNoRestart) {
    const auto data = Start("speed", 3.0);
    runner.StepSeconds(2.0);
    // The end moves from second 3 to second 303. The tracker holds the same record, so it sees the
    // new time without being told. After 12 seconds of frames the skip of 295 reaches 307, and the
    // last 1.1 seconds leave room for a poll.
    data->SetEndTime(data->EndTime().AddSeconds(300));
    runner.StepSeconds(10.0);
    EXPECT_TRUE(finished.empty());
    clock().Skip(295);
    runner.StepSeconds(1.1);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(BoosterTrackerTest, ClockJumpEndsABoosterWithinASecond) {
    Start("income", 3600.0);
    Start("mascot", 7200.0);
    clock().Skip(3601);
    // The jump itself runs no frame. These steps let both countdowns poll at about 3602 seconds,
    // past the end of "income" but well before the 7200 of "mascot".
    runner.StepSeconds(1.1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]->id, "income");
    EXPECT_NE(tracker->GetActiveBooster("mascot"), nullptr);
    EXPECT_EQ(tracker->ActiveCount(), 1u);
}

TEST_F(BoosterTrackerTest, BoosterAlreadyOverFinishesOnTheNextFrameNotInsideAddTracker) {
    const auto data = Start("zero", 0.0);
    EXPECT_TRUE(finished.empty()) << "the starter still has to attach it";
    EXPECT_NE(tracker->GetActiveBooster("zero"), nullptr);
    runner.Step(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(tracker->GetActiveBooster("zero"), nullptr);
}

TEST_F(BoosterTrackerTest, SecondTrackerForARunningIdIsRefused) {
    engine::LogCapture log(engine.log());
    const auto first = Start("speed", 10.0);
    // The refused record would end after one second and the running one after ten. Stepping two
    // seconds therefore shows that the newcomer neither replaced the first nor counts beside it.
    auto second = std::make_shared<BoosterData>("speed", clock().UtcNow().AddSeconds(1));
    EXPECT_FALSE(tracker->AddTracker(second));
    EXPECT_TRUE(log.Contains("[BOOSTER]", engine::LogLevel::Error));
    runner.StepSeconds(2.0);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(tracker->GetActiveBooster("speed")->data, first);
}

TEST_F(BoosterTrackerTest, TrackerGoneBeforeItsPlayfieldStopsCounting) {
    Start("speed", 1.0);
    // Only the tracker goes away here. Its host stays in the engine and frames keep running, so
    // the countdown has to be stopped by the tracker's own destruction.
    tracker.reset();
    runner.StepSeconds(3.0); // would resume a routine of a dead tracker
    EXPECT_TRUE(finished.empty());
}

TEST_F(BoosterTrackerTest, RemainingTimeFormat) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Parts of a second are cut off, not rounded, so 59.9 shows 59. Hours are not padded and do
    // not wrap into days: 90000 / 3600 gives 25. Negative time shows as zero.
    const std::vector<Case> cases = {
        {300, "0:05:00"}, {59.9, "0:00:59"}, {3725, "1:02:05"}, {90000, "25:00:00"}, {-4, "0:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(BoosterTracker::FormatRemaining(c.seconds), c.text) << c.seconds;
}

} // namespace
