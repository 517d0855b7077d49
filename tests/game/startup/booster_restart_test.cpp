// A booster runs on real time: bought, saved, and the game started again later, it ends at its own end
// time, not a whole duration after the restart, and not at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/startup/game_startup.h"
#include "game/state/packaging_level_data.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;

// A fixed moment in UTC: both starts are placed relative to it, so the machine's own date and time
// zone play no part.
const DateTime kBought = DateTime::FromCivil(2026, 5, 4, 12, 0, 0, engine::DateTimeKind::Utc);

// Plays two sessions over one folder. The first buys the booster, notes it and its end time in the
// fields, and closes; the test then calls Start with a later time. Only the files in the folder
// pass from one session to the next.
class BoosterRestart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crateworks-booster-restart-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that broke off before TearDown may have left; an old save would
        // otherwise be loaded as this test's game.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The player's game on a clock standing at `now`; no services, so nothing but the game runs.
    std::unique_ptr<GameSession> Start(DateTime now) {
        GameStartOptions options;
        options.dataDir = dir;
        options.clock = std::make_unique<engine::VirtualClock>(now);
        options.startServices = [](engine::Engine&, const std::optional<fs::path>&) {};
        auto session = std::make_unique<GameSession>(std::move(options));
        EXPECT_TRUE(session->RunUntilLevelLoaded());
        return session;
    }
    static PackagingPlayfield& Field(GameSession& session) {
        return *session.engine().FindObjectOfType<PackagingPlayfield>();
    }
    static double ParkingAssistant(GameSession& session) {
        return Field(session).truckArea->isParkingAssistantActive.Value();
    }

    // Buys the parking assistant at kBought and closes the game as a phone does (pause saves). Returns its
    // duration in seconds.
    double BuyTheParkingAssistantAndQuit() {
        // The session ends with this function, so the next Start never shares an engine with it
        // and has only the saved files to go by.
        auto session = Start(kBought);
        PackagingPlayfield& field = Field(*session);
        booster = field.LevelData()->availableBoosters.front();
        EXPECT_FALSE(booster->pickRandomSupply);
        const BoosterDataPtr data = field.StartBooster(booster, -1);
        EXPECT_EQ(ParkingAssistant(*session), 1.0);
        end = data->EndTime();
        // The pause has to come after StartBooster, since it is what writes the running booster to
        // the folder.
        session->engine().SendApplicationPause(true);
        return booster->duration;
    }

    fs::path dir;
    // Shared ownership keeps the booster alive after the session it came from; the next session is
    // asked about it by its id.
    std::shared_ptr<BoosterUpgrade> booster;
    DateTime end;
};

TEST_F(BoosterRestart, ARestartBeforeTheEndTimeLeavesOnlyWhatIsLeft) {
    const double duration = BuyTheParkingAssistantAndQuit();
    // Over 60 s in all leaves over 40 s after a third is spent away, so the loop that stops 5 s
    // early still has frames to run.
    ASSERT_GT(duration, 60.0);
    const double away = duration / 3.0;
    auto session = Start(kBought.AddSeconds(away));
    PackagingPlayfield& field = Field(*session);
    const BoosterDataPtr running = field.GetActiveBoosterData(booster->Id());
    ASSERT_NE(running, nullptr) << "the booster still runs after the restart";
    EXPECT_EQ(running->EndTime(), end) << "it keeps its end time";
    // Measured from the new session's clock, not taken as duration - away, because loading the
    // level runs frames too; hence also the tolerance of one second.
    const double left = running->EndTime().SecondsSince(session->engine().clock().UtcNow());
    EXPECT_NEAR(left, duration - away, 1.0) << "the time away is gone from it";
    EXPECT_EQ(ParkingAssistant(*session), 1.0) << "its effect is back";
    EXPECT_EQ(field.LevelData()->_activeBoosters.size(), 1u);

    int finished = 0;
    field.BoosterFinished.Subscribe([&finished](const BoosterDataPtr&, const BoosterUpgrade*,
                                                Kiln::EffectsSystem::IStatsHolder*) { ++finished; });
    // Stops 5 s before the end time, then runs 10 s across it. With a duration of 300 s, 100 s are
    // spent away and about 200 s are left: some 11700 frames without an end, then 600 that must
    // hold exactly one.
    for (int i = 0; i < static_cast<int>((left - 5.0) * 60.0); ++i)
        session->engine().Step();
    EXPECT_EQ(finished, 0);
    for (int i = 0; i < 10 * 60; ++i)
        session->engine().Step();
    EXPECT_EQ(finished, 1) << "it ends at its own end time";
    EXPECT_EQ(ParkingAssistant(*session), 0.0);
    EXPECT_TRUE(field.LevelData()->_activeBoosters.empty());
}

TEST_F(BoosterRestart, ARestartAfterTheEndTimeFindsTheBoosterOver) {
    const double duration = BuyTheParkingAssistantAndQuit();
    // The end time passes while the game is closed, so no frame of either session sees the booster
    // run out; loading has to drop it.
    auto session = Start(kBought.AddSeconds(duration + 60.0));
    PackagingPlayfield& field = Field(*session);
    EXPECT_EQ(field.GetActiveBoosterData(booster->Id()), nullptr);
    EXPECT_EQ(ParkingAssistant(*session), 0.0);
    EXPECT_TRUE(field.LevelData()->_activeBoosters.empty());
    EXPECT_NE(field.StartBooster(booster, -1), nullptr) << "it can be bought again";
}

} // namespace
