#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "web/core/persist_schedule.h"

using web::FolderSnapshot;
using web::PersistSchedule;

namespace {
FolderSnapshot Files(std::initializer_list<std::pair<const char*, std::int64_t>> files) {
    FolderSnapshot s;
    for (const auto& [name, ms] : files)
        s[name] = {ms, 10};
    return s;
}
} // namespace

// One copy at a time, each only when something changed since the last one that was stored; a change
// made while a copy runs is copied after it.
TEST(PersistSchedule, CopiesEachChangeOnceAndNeverTwoAtATime) {
    PersistSchedule schedule;
    const FolderSnapshot first = Files({{"prefs.sqlite3", 100}});
    EXPECT_TRUE(schedule.ShouldStart(first, 0.0));
    schedule.Started(first);
    const FolderSnapshot second = Files({{"prefs.sqlite3", 200}});
    EXPECT_FALSE(schedule.ShouldStart(second, 0.1)) << "a copy is running";
    EXPECT_TRUE(schedule.ShouldStart(second, 0.1, /*urgent=*/true)) << "a closing tab does not wait for it";
    EXPECT_FALSE(schedule.ShouldStart(first, 0.1, /*urgent=*/true)) << "the running copy has it already";
    EXPECT_FALSE(schedule.settled(second));
    schedule.Finished(true, 0.2);
    EXPECT_FALSE(schedule.settled(second));
    EXPECT_TRUE(schedule.ShouldStart(second, 0.2)) << "the change made during the copy";
    schedule.Started(second);
    schedule.Finished(true, 0.3);
    EXPECT_TRUE(schedule.settled(second));
    EXPECT_FALSE(schedule.ShouldStart(second, 0.4)) << "nothing new";
    // A new file (the analytics logs) or a file gone (a store moved aside) is a change too.
    EXPECT_TRUE(
        schedule.ShouldStart(Files({{"prefs.sqlite3", 200}, {"analytics/firebase.jsonl", 300}}), 0.5));
    EXPECT_TRUE(schedule.ShouldStart(FolderSnapshot{}, 0.5));
}

// A refused copy keeps its changes waiting: tried again after a pause that doubles up to 30 s, at once
// when the tab is being hidden, and counted until one gets through.
TEST(PersistSchedule, RetriesAFailedCopyAfterAGrowingPauseOrAtOnceWhenUrgent) {
    PersistSchedule schedule;
    const FolderSnapshot files = Files({{"prefs.sqlite3", 100}});
    double t = 10.0;
    const double pauses[] = {1, 2, 4, 8, 16, 30, 30};
    for (double pause : pauses) {
        schedule.Started(files);
        schedule.Finished(false, t);
        EXPECT_FALSE(schedule.settled(files));
        EXPECT_FALSE(schedule.ShouldStart(files, t + pause - 0.01)) << pause;
        EXPECT_TRUE(schedule.ShouldStart(files, t + pause - 0.01, /*urgent=*/true)) << pause;
        EXPECT_TRUE(schedule.ShouldStart(files, t + pause)) << pause;
        t += pause;
    }
    EXPECT_EQ(schedule.failuresInARow(), 7);
    schedule.Started(files);
    schedule.Finished(true, t);
    EXPECT_EQ(schedule.failuresInARow(), 0);
    EXPECT_TRUE(schedule.settled(files));
}

TEST(PersistSchedule, SnapshotSeesWritesNewFilesAndRemovals) {
    const auto folder = std::filesystem::temp_directory_path() / "crateworks-persist-snapshot-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "analytics");
    std::ofstream(folder / "prefs.sqlite3") << "one";
    const FolderSnapshot before = web::SnapshotFolder(folder);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before.at("prefs.sqlite3").size, 3u);
    std::ofstream(folder / "prefs.sqlite3") << "three";
    std::ofstream(folder / "analytics" / "firebase.jsonl") << "{}\n";
    const FolderSnapshot after = web::SnapshotFolder(folder);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.count("analytics/firebase.jsonl"), 1u);
    std::filesystem::remove(folder / "analytics" / "firebase.jsonl");
    EXPECT_EQ(web::SnapshotFolder(folder).count("analytics/firebase.jsonl"), 0u);
    EXPECT_TRUE(web::SnapshotFolder(folder / "missing").empty());
    std::filesystem::remove_all(folder);
}
