#pragma once
#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/qz_stats.h"
#include "game/economy/stats/stat_table.h"

// Every actor's stat (Actor). It is addressed by its member name, "actorSpeed".
struct ActorStats {
    Kiln::EffectsSystem::FixedStat actorSpeed; // playfield units per second

    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) { table.Add(QZStats::MovementSpeed, actorSpeed); }
};

// A forklift employee's own stats (ForkliftEmployeeActor), listed before the inherited actorSpeed.
struct ForkliftEmployeeStats {
    Kiln::EffectsSystem::FixedStat _capacity;        // crates per trip
    Kiln::EffectsSystem::FixedStat _loadingDuration; // seconds per crate loaded

    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) {
        table.Add(QZStats::ForkliftCapacity, _capacity);
        table.Add(QZStats::LoadingDuration, _loadingDuration);
    }
};
