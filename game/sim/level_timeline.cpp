/*
 * Builds a running history of a played level from polled game state. Observe drives it: it finds
 * the playfield, has Current return or begin its record, notes the key, copies player actions with
 * readable labels, and takes a sample when one is due. The playfield's identity, not the level
 * number, decides when a record begins, and the newest record is at the back of the list. Count
 * and NoteAdsShown write into those same records, so they have an effect only once Observe has
 * made one.
 */
#include "game/sim/level_timeline.h"

#include <cmath>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/economy/milestones/milestone_container.h"
#include "game/level/offers/offer_tally.h"
#include "game/level/packaging_playfield.h"
#include "game/state/current_game.h"
#include "game/state/game_data.h"
#include "game/state/lazy.h"
#include "game/state/map_data.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/level_flow/level_progress.h"
#include "game/ui/level_shop/hud_game.h"

namespace {

// The player-facing name of a HUD player's action.
std::string PurchaseLabel(const std::string& what, const PackagingLevelData& level) {
    // Gives the rest of the text when it starts with the prefix, else nothing. The prefixes end in
    // a space, so "upgrade speed_1" yields "speed_1".
    const auto after = [&what](const char* prefix) -> std::optional<std::string> {
        const std::string head(prefix);
        if (what.rfind(head, 0) != 0) return std::nullopt;
        return what.substr(head.size());
    };
    if (const auto id = after("upgrade ")) {
        const auto upgrade = level.GetShopUpgrade(*id);
        return upgrade && !upgrade->Title().empty() ? upgrade->Title() : *id;
    }
    // "dock 1 level 3" leaves "1 level 3": the index 1 becomes 2 and the tail from the space on is
    // kept, giving "Dock 2 level 3".
    if (const auto dock = after("dock ")) {
        // "dock <index> level <n>": docks are numbered from 1 on screen.
        const std::size_t space = dock->find(' ');
        int index = 0;
        try {
            index = std::stoi(dock->substr(0, space));
        } catch (const std::exception&) {
            // An index that is no number, or too large for an int, makes stoi throw; the raw
            // action text is shown instead.
            return what;
        }
        return "Dock " + std::to_string(index + 1) + (space == std::string::npos ? "" : dock->substr(space));
    }
    if (const auto gift = after("gift ")) return "Gift at " + *gift + " deliveries";
    if (what == "key") return "City key";
    if (const auto product = after("mascot ")) return "Mascot claimed (" + *product + ")";
    if (what == "assistant") return "Parking assistant hired";
    if (const auto money = after("money bag ")) return "Money bag collected (" + *money + ")";
    if (const auto city = after("travel to ")) return "Travel to " + *city;
    return what;
}

// What the level's offers did so far, as the level's named tallies.
void CopyOfferCounts(LevelRecord& record) {
    const auto& byLevel = OfferTally::ByLevel();
    // The tallies are keyed by the 0-based level, the record by the 1-based one. A level without
    // an entry gets no named counts at all, not zeros.
    const auto it = byLevel.find(record.level - 1);
    if (it == byLevel.end()) return;
    const OfferCounts& c = it->second;
    // These are running totals, so they are assigned, not added: repeating the copy at each sample
    // counts nothing twice. A Count under one of these names would be overwritten here.
    record.counts["mascotsShown"] = c.mascotsShown;
    record.counts["mascotsClaimed"] = c.mascotsClaimed;
    record.counts["mascotsBoosted"] = c.mascotsBoosted;
    record.counts["assistantHires"] = c.assistantHires;
    record.counts["trucksParked"] = c.trucksParked;
    record.counts["moneyBagsDropped"] = c.moneyBagsDropped;
    record.counts["moneyBagsCollected"] = c.moneyBagsCollected;
    record.counts["moneyBagsExpired"] = c.moneyBagsExpired;
    record.counts["moneyBagMoney"] = static_cast<std::int64_t>(std::llround(c.moneyBagMoney));
}

} // namespace

std::optional<double> LevelRecord::MinutesToComplete() const {
    if (!completed) return std::nullopt;
    // Entered at 30 s and completed at 210 s gives 3.0 minutes.
    return (*completed - entered) / 60.0;
}

bool LevelTimeline::Completed(int level) const {
    for (const LevelRecord& record : _levels)
        if (record.level == level && record.completed) return true;
    return false;
}

LevelRecord& LevelTimeline::Current(PackagingPlayfield& playfield, double seconds) {
    // The returned reference points into _levels, so it holds only until another record is pushed.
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
    if (PackagingLevelData* data = playfield.LevelData()) {
        const LevelProgress progress(*data);
        // The key needs both the level's price and the end milestone's reward amount in hand, so
        // the larger one is what it takes: 500 and 800 give 800.
        record.keyPrice =
            std::max(data->nextLevelPrice, LevelProgress::RewardAmount(progress.EndMilestone()));
        for (const auto& upgrade : data->availableUpdgrades)
            if (upgrade) record.offers.push_back(upgrade->Title().empty() ? upgrade->Id() : upgrade->Title());
    }
    // Searched once per playfield because AnythingAffordable walks the docks at each sample.
    _docks.clear();
    for (auto* dock : engine::Engine::Current().FindObjectsOfType<GridObjectTruckSupply>())
        _docks.emplace_back(dock);
    _levels.push_back(std::move(record));
    _nextSample = seconds; // a new level is sampled at once
    return _levels.back();
}

void LevelTimeline::Count(const std::string& name, std::int64_t n) {
    // A name not used before starts from zero.
    if (!_levels.empty() && _playfield) _levels.back().counts[name] += n;
}

void LevelTimeline::NoteAdsShown(int level, std::int64_t shown) {
    // Newest first, so when a level was played twice its latest record gets the figure. `shown` is
    // a total and replaces the old one; a level without a record is ignored.
    for (auto it = _levels.rbegin(); it != _levels.rend(); ++it)
        if (it->level == level) {
            it->adsShown = shown;
            return;
        }
}

// Needs a playfield with level data, which Observe has checked. Returns at the first thing found:
// an upgrade not yet bought, then a dock level, then the key.
bool LevelTimeline::AnythingAffordable(PackagingPlayfield& playfield) {
    const PackagingLevelData* data = playfield.LevelData();
    const double money = CurrentGame::money();
    for (const auto& upgrade : data->availableUpdgrades) {
        if (!upgrade || upgrade->Price() > money) continue;
        const auto& bought = data->purchasedUpgrades;
        if (std::find(bought.begin(), bought.end(), upgrade->Id()) == bought.end()) return true;
    }
    for (const auto& dock : _docks)
        if (dock && dock->CanBuyNextLevel()) return true;
    // A collected key can't be bought again, so nothing is left to check.
    if (data->isKeyCollected) return false;
    const LevelProgress progress(*playfield.LevelData());
    // Money must cover both amounts, the same rule that makes keyPrice the larger of them.
    return progress.AllReached() && money >= LevelProgress::RewardAmount(progress.EndMilestone()) &&
           money >= data->nextLevelPrice;
}

void LevelTimeline::Observe(double seconds, const std::vector<HudAutoPlayer::Action>* actions,
                            double earned) {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    const PackagingLevelData* data = playfield ? playfield->LevelData() : nullptr;
    if (!data) return; // between two levels
    LevelRecord& record = Current(*playfield, seconds);
    // Set once, at the first call that sees the key collected, so later calls don't move the time.
    if (!record.completed && data->isKeyCollected) record.completed = seconds;
    if (actions) {
        for (; _actionsSeen < actions->size(); ++_actionsSeen) {
            const HudAutoPlayer::Action& action = (*actions)[_actionsSeen];
            // The time is that of this call, and the label is made now, while the level's data is
            // there to look up upgrade titles.
            record.purchases.push_back(
                {seconds, action.what, PurchaseLabel(action.what, *data), action.price});
        }
    }
    if (seconds < _nextSample) return;
    // Counted from this call and not from the time that was due: a sample due at 2.0 but taken at
    // 2.5 puts the next at 3.5.
    _nextSample = seconds + kSampleSeconds;
    CopyOfferCounts(record);
    record.samples.push_back(
        {seconds, CurrentGame::money(), data->totalDeliveries, earned, AnythingAffordable(*playfield)});
}
