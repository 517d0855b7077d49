#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/autoplay/hud_auto_player.h"

class GridObjectTruckSupply;
class PackagingPlayfield;

// What a run did on one level, for the summary and the report. Times are simulated seconds since the run
// began.
struct LevelRecord {
    struct Sample {
        double time = 0.0;
        double money = 0.0;
        std::int64_t deliveries = 0;
        double earned = 0.0;     // money earned since the run began, gifts included, spending not taken off
        bool affordable = false; // an upgrade, a dock level or the key could be bought with the money held
    };
    struct Purchase {
        double time = 0.0;
        std::string what;  // the HUD player's action ("upgrade speed_1", "gift 40", "key")
        std::string label; // as the player reads it: the upgrade's title, "Dock 2 level 3", ...
        double price = 0.0;
        bool gift() const { return price < 0.0; }
    };

    int level = 1; // 1-based, as the level files are numbered
    std::string city;
    double entered = 0.0;
    std::optional<double> completed;      // when its key was collected
    std::vector<std::int64_t> milestones; // deliveries each milestone needs, in order
    double keyPrice = 0.0;                // money the key takes (the level's price or its last reward)
    std::vector<Sample> samples;
    std::vector<Purchase> purchases; // what the HUD player bought (gifts claimed carry a negative price)
    // The global upgrades the level offered (their titles), bought or not, in the level's order.
    std::vector<std::string> offers;
    std::int64_t adsShown = 0; // full-screen ads (interstitial and rewarded) watched on this level
    // Named tallies of the level (a playfield offer taken, ...): a new one needs only LevelTimeline::Count
    // where it happens and a row of level_figures::Counters() to reach the summary, the sweep and the report.
    std::map<std::string, std::int64_t> counts;

    // Simulated minutes from entering the level to collecting its key.
    std::optional<double> MinutesToComplete() const;
};

// Watches the running game once a frame and keeps a record per level played: the level entered and its
// key collected, money and deliveries once per simulated second, and the HUD player's actions when told of
// them. It only reads the game.
class LevelTimeline {
public:
    static constexpr double kSampleSeconds = 1.0;

    // `actions` are all the HUD player's actions so far (null when no HUD player plays); `earned` is the
    // money earned since the run began.
    void Observe(double seconds, const std::vector<HudAutoPlayer::Action>* actions, double earned = 0.0);
    // Adds `n` to the named tally of the level in play (nothing between two levels).
    void Count(const std::string& name, std::int64_t n = 1);
    // The full-screen ads shown on level `level` (1-based) so far.
    void NoteAdsShown(int level, std::int64_t shown);
    const std::vector<LevelRecord>& levels() const { return _levels; }
    // Records read back from a saved timeline.
    explicit LevelTimeline(std::vector<LevelRecord> levels = {}) : _levels(std::move(levels)) {}
    // Whether the level `level` (1-based) has had its key collected.
    bool Completed(int level) const;

private:
    // The record of the playfield in place; a new playfield begins a new record.
    LevelRecord& Current(PackagingPlayfield& playfield, double seconds);

    // Whether anything the level sells could be bought now.
    bool AnythingAffordable(PackagingPlayfield& playfield);

    engine::Ref<PackagingPlayfield> _playfield;
    std::vector<engine::Ref<GridObjectTruckSupply>> _docks; // the playfield's, found once
    std::vector<LevelRecord> _levels;
    double _nextSample = 0.0;
    std::size_t _actionsSeen = 0;
};
