// What the summary, the sweep and the report read off a level's record, on small records whose answers
// can be worked out by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/sim/html_report.h"
#include "game/sim/level_figures.h"
#include "game/sim/timeline_json.h"

namespace {

// Level 2 entered at 100 s, one sample a second; `affordable` gives each sample's flag, money climbs by 10
// and earnings by 12 a second.
LevelRecord Record(const std::string& affordable) {
    LevelRecord level;
    level.level = 2;
    level.city = "Lyon";
    level.entered = 100.0;
    level.keyPrice = 500.0;
    // Deliveries equal the sample's index, so these milestones are reached 3 s and 6 s after the
    // level is entered.
    level.milestones = {3, 6};
    level.offers = {"Faster belts", "Extra forklift"};
    // Sample i stands at 100 + i seconds and holds money, deliveries, earnings and the flag, in
    // that order. Only the letter y means affordable.
    for (std::size_t i = 0; i < affordable.size(); ++i)
        level.samples.push_back({100.0 + static_cast<double>(i), 10.0 * static_cast<double>(i),
                                 static_cast<std::int64_t>(i), 12.0 * static_cast<double>(i),
                                 affordable[i] == 'y'});
    return level;
}

TEST(LevelFigures, TheLongestWaitIsTheLongestRunOfSamplesWithNothingAffordable) {
    // In the first case the flags give two waits, 101 to 103 and 106 to 109, and the longer one
    // wins. A wait lasts until the sample where something is affordable again, so three n samples
    // make three seconds. In the last case the samples go on to 109, but the key at 106 cuts the
    // wait short.
    const struct {
        std::string affordable;
        std::optional<double> completed;
        double from, to; // 0, 0: none
    } cases[] = {
        {"ynnyyynnny", std::nullopt, 106, 109}, // ends at the sample that ended it
        {"yyyy", std::nullopt, 0, 0},
        {"ynnnnn", std::nullopt, 101, 105}, // the run stopped while waiting: to its last sample
        {"yyynnnnnnn", 106.0, 103, 106},    // not past the key
    };
    for (const auto& c : cases) {
        LevelRecord level = Record(c.affordable);
        level.completed = c.completed;
        const auto wait = level_figures::LongestWait(level);
        // An end of 0 marks a case with no wait, and skipping ahead keeps the empty result from
        // being dereferenced.
        if (c.to == 0) {
            EXPECT_FALSE(wait) << c.affordable;
            continue;
        }
        ASSERT_TRUE(wait) << c.affordable;
        EXPECT_DOUBLE_EQ(wait->from, c.from) << c.affordable;
        EXPECT_DOUBLE_EQ(wait->to, c.to) << c.affordable;
    }
}

TEST(LevelFigures, IncomeLeavesGiftsOutAndMilestonesAndPurchasesAreReadByName) {
    // 121 samples cover both ends of 120 seconds, so the last one falls exactly on the completion
    // time of 220.
    LevelRecord level = Record(std::string(121, 'y'));
    level.completed = 220.0; // two minutes in
    // A gift is stored as a purchase with a negative cost, and the key as one costing 0. Totals
    // over this list therefore have to tell the three kinds apart.
    level.purchases = {{101.0, "upgrade belts", "Faster belts", 40.0},
                       {103.0, "gift 3", "Gift at 3 deliveries", -60.0},
                       {104.0, "key", "City key", 0.0}};
    // 120 s earning 12 a second is 1440, less the gift's 60, over two minutes.
    EXPECT_DOUBLE_EQ(level_figures::IncomePerMinute(level), (1440.0 - 60.0) / 2.0);
    const auto byMinute = level_figures::IncomeByMinute(level);
    ASSERT_EQ(byMinute.size(), 2u);
    // 60 s at 12 a second is 720. The gift came at 103, inside the first minute, so only that
    // minute loses 60.
    EXPECT_DOUBLE_EQ(byMinute[0], 720.0 - 60.0);
    EXPECT_DOUBLE_EQ(byMinute[1], 720.0);
    const auto reached = level_figures::MilestoneMinutes(level);
    ASSERT_EQ(reached.size(), 2u);
    // The third delivery is in the sample at 103, 3 s after entry, which makes 0.05 minutes. Times
    // count from entering the level, not from the start of the clock.
    EXPECT_DOUBLE_EQ(*reached[0], 3.0 / 60.0);
    // Offers are matched by the label the player sees: Faster belts was bought under that label,
    // which leaves the other offer.
    EXPECT_EQ(level_figures::NeverBought(level), std::vector<std::string>{"Extra forklift"});

    // A key that no counter has would give an empty optional here, so a renamed counter fails its
    // comparison instead of passing as 0.
    std::map<std::string, std::optional<double>> counters;
    for (const auto& counter : level_figures::Counters())
        counters[counter.key] = counter.value(level);
    EXPECT_EQ(counters["purchases"], 1.0) << "a gift or the key is not a purchase";
    EXPECT_EQ(counters["spent"], 40.0);
    // The stored -60 is reported as a positive amount and stays out of the 40 spent.
    EXPECT_EQ(counters["gifts"], 60.0);
    EXPECT_EQ(counters["minutesToKey"], 2.0);
    // 1.9 minutes are the 114 s from 106, when the sixth delivery reached the last milestone, to
    // the key at 220. The tolerance absorbs rounding in the division.
    EXPECT_NEAR(*counters["savingForKeyMinutes"], 2.0 - 0.1, 1e-9);
}

TEST(LevelFigures, PercentilesInterpolateBetweenRanks) {
    // The input is unsorted on purpose. In order it is 1 to 5, and 10 percent of the 4 steps
    // between them is 0.4, giving 1 + 0.4 = 1.4. For 90 percent it is 3.6 steps, giving 4.6.
    EXPECT_DOUBLE_EQ(level_figures::Percentile({5, 1, 4, 2, 3}, 10.0), 1.4);
    EXPECT_DOUBLE_EQ(level_figures::Percentile({5, 1, 4, 2, 3}, 50.0), 3.0);
    EXPECT_DOUBLE_EQ(level_figures::Percentile({5, 1, 4, 2, 3}, 90.0), 4.6);
    // A single value has no neighbour to interpolate with and is returned for any percentile
    // asked.
    EXPECT_DOUBLE_EQ(level_figures::Percentile({7}, 90.0), 7.0);
}

TEST(TimelineJson, ReadsBackWhatItWroteAndNamesABadField) {
    LevelRecord level = Record("yny");
    level.completed = 102.5;
    level.adsShown = 3;
    level.counts = {{"bagsCollected", 4}};
    level.purchases = {{101.0, "upgrade belts", "Faster belts", 40.0}};
    const LevelTimeline timeline({level});
    std::string error;
    const auto read = TimelineFromJson(TimelineToJson(timeline), "seed-1.json", error);
    ASSERT_TRUE(read) << error;
    // Comparing the two JSON forms covers the written fields at once, but a field the writer
    // dropped would be missing from both. The count below is therefore read from the record
    // itself.
    EXPECT_EQ(TimelineToJson(*read), TimelineToJson(timeline));
    EXPECT_EQ(read->levels().front().counts.at("bagsCollected"), 4);

    auto broken = TimelineToJson(timeline);
    // Only the second sample is spoiled. The array stays in place, so the error has to come from
    // reading its contents and still name the level's index and the field.
    broken[0]["samples"][1] = "x";
    EXPECT_FALSE(TimelineFromJson(broken, "seed-1.json", error));
    EXPECT_EQ(error.rfind("seed-1.json: [0].samples: ", 0), 0u) << error;
}

// The report names what a designer looks for, and draws the compared folder in its own colour.
TEST(HtmlReport, NamesPurchasesShowsGiftsAsIncomeAndShadesTheWait) {
    // Nothing is affordable from 102 until 106. Those 4 s are 0.07 minutes, which the page rounds
    // to the 0.1 min looked for below.
    LevelRecord level = Record("yynnnnyyyy");
    level.completed = 109.0;
    level.purchases = {{101.0, "upgrade belts", "Faster belts", 40.0},
                       {102.0, "gift 3", "Gift at 3 deliveries", -60.0}};
    // The copy differs only in its key price, so finding both 500 and 800 on the page shows that
    // both folders were drawn.
    LevelRecord dearer = level;
    dearer.keyPrice = 800.0;
    const LevelTimeline shipped({level}), compared({dearer});
    // Each folder comes with its timelines by seed. They are passed as pointers, so the timelines
    // have to outlive the call.
    const std::string page = HtmlReport({{"", {{1, &shipped}}}, {"/tmp/try", {{1, &compared}}}});
    for (const char* expected :
         {"Faster belts 40</text>", "+60</text>", "class=\"mark wait\"", "key 500</text>", "key 800</text>",
          "Extra forklift", "/tmp/try", "#c0392b", "nothing affordable 0.1 min"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The whole page is searched, so the stored negative cost must not turn up in a table or label
    // either.
    EXPECT_EQ(page.find("-60"), std::string::npos) << "a gift is income, not a negative price";
}

} // namespace
