#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/autoplay/hud_auto_player.h"

class PackagingPlayfield;

// What a run did on one level, for the summary and the report. Times are simulated seconds since the run
// began.
struct LevelRecord {
    struct Sample {
        double time = 0.0;
        double money = 0.0;
        std::int64_t deliveries = 0;
    };
    struct Purchase {
        double time = 0.0;
        std::string what;
        double price = 0.0;
    };

    int level = 1; // 1-based, as the level files are numbered
    std::string city;
    double entered = 0.0;
    std::optional<double> completed;      // when its key was collected
    std::vector<std::int64_t> milestones; // deliveries each milestone needs, in order
    std::vector<Sample> samples;
    std::vector<Purchase> purchases; // what the HUD player bought (gifts claimed carry a negative price)

    // Simulated minutes from entering the level to collecting its key.
    std::optional<double> MinutesToComplete() const;
};

// Watches the running game once a frame and keeps a record per level played: the level entered and its
// key collected, money and deliveries once per simulated second, and the HUD player's actions when told of
// them. It only reads the game.
class LevelTimeline {
public:
    static constexpr double kSampleSeconds = 1.0;

    // `actions` are all the HUD player's actions so far (null when no HUD player plays).
    void Observe(double seconds, const std::vector<HudAutoPlayer::Action>* actions);
    const std::vector<LevelRecord>& levels() const { return _levels; }
    // Whether the level `level` (1-based) has had its key collected.
    bool Completed(int level) const;

private:
    // The record of the playfield in place; a new playfield begins a new record.
    LevelRecord& Current(PackagingPlayfield& playfield, double seconds);

    engine::Ref<PackagingPlayfield> _playfield;
    std::vector<LevelRecord> _levels;
    double _nextSample = 0.0;
    std::size_t _actionsSeen = 0;
};
