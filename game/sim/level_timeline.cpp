#include "game/sim/level_timeline.h"

#include "game/economy/milestones/milestone_container.h"
#include "game/level/packaging_playfield.h"
#include "game/state/current_game.h"
#include "game/state/game_data.h"
#include "game/state/lazy.h"
#include "game/state/map_data.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/level_shop/hud_game.h"

std::optional<double> LevelRecord::MinutesToComplete() const {
    if (!completed) return std::nullopt;
    return (*completed - entered) / 60.0;
}

bool LevelTimeline::Completed(int level) const {
    for (const LevelRecord& record : _levels)
        if (record.level == level && record.completed) return true;
    return false;
}

LevelRecord& LevelTimeline::Current(PackagingPlayfield& playfield, double seconds) {
    if (_playfield.get() == &playfield && !_levels.empty()) return _levels.back();
    _playfield = &playfield;
    const int level = HudGame::LevelNo() + 1;
    LevelRecord record;
    record.level = level;
    record.entered = seconds;
    if (GameData* game = HudGame::Data(); game && game->mapData)
        if (const MapItemData* city = game->mapData->ItemAt(level - 1)) record.city = city->name;
    for (const auto& milestone : playfield.GetMilestoneContainer().Milestones())
        record.milestones.push_back(milestone.Level());
    _levels.push_back(std::move(record));
    _nextSample = seconds; // a new level is sampled at once
    return _levels.back();
}

void LevelTimeline::Observe(double seconds, const std::vector<HudAutoPlayer::Action>* actions) {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    const PackagingLevelData* data = playfield ? playfield->LevelData() : nullptr;
    if (!data) return; // between two levels
    LevelRecord& record = Current(*playfield, seconds);
    if (!record.completed && data->isKeyCollected) record.completed = seconds;
    if (actions) {
        for (; _actionsSeen < actions->size(); ++_actionsSeen) {
            const HudAutoPlayer::Action& action = (*actions)[_actionsSeen];
            record.purchases.push_back({seconds, action.what, action.price});
        }
    }
    if (seconds < _nextSample) return;
    _nextSample = seconds + kSampleSeconds;
    record.samples.push_back({seconds, CurrentGame::money(), data->totalDeliveries});
}
