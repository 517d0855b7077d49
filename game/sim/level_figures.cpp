/*
 * Works out the figures of one level from its LevelRecord: the samples give times, earnings,
 * deliveries and affordability, and the purchases give spending and gifts. LevelEnd fixes where
 * the level's span stops, and the income and waiting figures build on it. Counters gathers the
 * single-number figures in one table of functions, each called with a record. The scans take the
 * samples to be in time order.
 */
#include "game/sim/level_figures.h"

#include <algorithm>
#include <cmath>

namespace level_figures {

namespace {

double Gifts(const LevelRecord& level, double until) {
    double gifts = 0.0;
    // Prices are subtracted because a gift is recorded with a negative price: one of -50 adds 50
    // to the total.
    for (const auto& purchase : level.purchases)
        if (purchase.gift() && purchase.time <= until) gifts -= purchase.price;
    return gifts;
}

// Money earned by packing from entering the level up to `time` (at the sample at or before it).
double PackedBy(const LevelRecord& level, double time) {
    if (level.samples.empty()) return 0.0;
    const LevelRecord::Sample* at = &level.samples.front();
    for (const auto& sample : level.samples) {
        if (sample.time > time) break;
        at = &sample;
    }
    // Gifts are counted up to the sample's time, not `time`, so both terms cover the same span.
    // With 100 earned at the first sample, 400 at this one and gifts of 50, packing brought 250.
    return at->earned - level.samples.front().earned - Gifts(level, at->time);
}

} // namespace

double LevelEnd(const LevelRecord& level) {
    if (level.completed) return *level.completed;
    return level.samples.empty() ? level.entered : level.samples.back().time;
}

std::optional<Stretch> LongestWait(const LevelRecord& level) {
    std::optional<Stretch> longest;
    std::optional<double> from;
    const double end = LevelEnd(level);
    // Runs one step past the last sample, where `waiting` is false, so a stretch still open there
    // is closed at the level's end.
    for (std::size_t i = 0; i <= level.samples.size(); ++i) {
        const bool waiting =
            i < level.samples.size() && !level.samples[i].affordable && level.samples[i].time < end;
        if (waiting && !from) from = level.samples[i].time;
        if (waiting || !from) continue;
        // A stretch runs to the sample that ended it (or to the level's end).
        const double to = i < level.samples.size() ? level.samples[i].time : end;
        // The comparison is strict, so of two equally long stretches the earlier stays. Samples
        // unaffordable at 10 and 20 and affordable at 30 give the stretch 10 to 30.
        if (!longest || to - *from > longest->to - longest->from) longest = Stretch{*from, to};
        from.reset();
    }
    return longest;
}

double IncomePerMinute(const LevelRecord& level) {
    const double minutes = (LevelEnd(level) - level.entered) / 60.0;
    // A level with no time on record gives 0 instead of a division by zero.
    return minutes > 0.0 ? PackedBy(level, LevelEnd(level)) / minutes : 0.0;
}

std::vector<double> IncomeByMinute(const LevelRecord& level) {
    std::vector<double> out;
    const double end = LevelEnd(level);
    // An unfinished last minute is dropped: entered at 30 and ended at 200, the level yields two
    // entries, from 30 and from 90. The 1e-9 keeps a minute that rounding would push just past the
    // end.
    for (double t = level.entered; t + 60.0 <= end + 1e-9; t += 60.0)
        out.push_back(PackedBy(level, t + 60.0) - PackedBy(level, t));
    return out;
}

std::vector<std::optional<double>> MilestoneMinutes(const LevelRecord& level) {
    std::vector<std::optional<double>> out;
    for (std::int64_t needed : level.milestones) {
        std::optional<double> at;
        for (const auto& sample : level.samples)
            if (sample.deliveries >= needed) {
                at = (sample.time - level.entered) / 60.0;
                break;
            }
        // Pushed even when empty, so the result stays index for index with level.milestones.
        out.push_back(at);
    }
    return out;
}

std::vector<std::string> NeverBought(const LevelRecord& level) {
    std::vector<std::string> out;
    for (const std::string& offer : level.offers) {
        // Matches by label alone, whatever the price, so a gift with the offer's label counts as
        // bought.
        const bool bought = std::any_of(level.purchases.begin(), level.purchases.end(),
                                        [&offer](const auto& purchase) { return purchase.label == offer; });
        if (!bought) out.push_back(offer);
    }
    return out;
}

namespace {
// A named tally of the level, 0 when nothing was counted.
std::function<std::optional<double>(const LevelRecord&)> Tally(const char* name) {
    // Captures the pointer, not the text, so `name` must outlive the function; the table below
    // passes string literals.
    return [name](const LevelRecord& l) -> std::optional<double> {
        const auto it = l.counts.find(name);
        return it == l.counts.end() ? 0.0 : static_cast<double>(it->second);
    };
}
} // namespace

const std::vector<Counter>& Counters() {
    // Built on the first call and shared by reference afterwards.
    static const std::vector<Counter> counters = {
        {"minutesToKey", "minutes to the key", 1, [](const LevelRecord& l) { return l.MinutesToComplete(); }},
        {"incomePerMinute", "income per minute", 0,
         [](const LevelRecord& l) -> std::optional<double> { return IncomePerMinute(l); }},
        {"purchases", "purchases", 0,
         [](const LevelRecord& l) -> std::optional<double> {
             // Gifts and anything free are left out by the price test.
             return static_cast<double>(std::count_if(l.purchases.begin(), l.purchases.end(),
                                                      [](const auto& p) { return p.price > 0.0; }));
         }},
        {"longestWaitMinutes", "longest wait, nothing affordable (min)", 1,
         [](const LevelRecord& l) -> std::optional<double> {
             const auto wait = LongestWait(l);
             // No wait at all is a known result, so it reads 0 and not empty.
             return wait ? wait->Minutes() : 0.0;
         }},
        // From the last delivery milestone to the key: the money is kept for the key.
        {"savingForKeyMinutes", "saving for the key (min)", 1,
         [](const LevelRecord& l) -> std::optional<double> {
             const auto key = l.MinutesToComplete();
             const auto reached = MilestoneMinutes(l);
             // Unknown without a key, without milestones, or when the last milestone was not
             // reached.
             if (!key || reached.empty() || !reached.back()) return std::nullopt;
             // The milestone's time is that of a sample, which can fall after the key, hence the
             // floor at 0. A last milestone at 18 minutes and a key at 22.5 give 4.5.
             return std::max(0.0, *key - *reached.back());
         }},
        {"spent", "spent", 0,
         [](const LevelRecord& l) -> std::optional<double> {
             double spent = 0.0;
             for (const auto& p : l.purchases)
                 if (p.price > 0.0) spent += p.price;
             return spent;
         }},
        {"gifts", "gifts", 0,
         [](const LevelRecord& l) -> std::optional<double> { return Gifts(l, LevelEnd(l)); }},
        {"adsShown", "ads shown", 0,
         [](const LevelRecord& l) -> std::optional<double> { return static_cast<double>(l.adsShown); }},
        // The playfield's offers.
        {"mascotsShown", "mascots shown", 0, Tally("mascotsShown")},
        {"mascotsClaimed", "mascots claimed", 0, Tally("mascotsClaimed")},
        {"mascotsBoosted", "mascots boosting", 0, Tally("mascotsBoosted")},
        {"assistantHires", "assistant hires", 0, Tally("assistantHires")},
        {"trucksParked", "trucks the assistant parked", 0, Tally("trucksParked")},
        {"moneyBagsDropped", "money bags dropped", 0, Tally("moneyBagsDropped")},
        {"moneyBagsCollected", "money bags collected", 0, Tally("moneyBagsCollected")},
        {"moneyBagsExpired", "money bags gone untapped", 0, Tally("moneyBagsExpired")},
        {"moneyBagMoney", "money bags paid", 0, Tally("moneyBagMoney")},
    };
    return counters;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // With no values, size() - 1 would wrap round to a huge number. For 10, 20, 30, 40 and p = 50
    // the rank is 1.5, halfway between 20 and 30, which gives 25.
    const double rank = p / 100.0 * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At p = 100 `below` is already the last index, so `above` is held there.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

} // namespace level_figures
