/*
 * Lists the numbers of a parsed level that can be tuned, cut into titled pages. TuningPages goes
 * through the sections in a fixed order; each gathers its fields through FieldList::Add, and
 * AddPages splits them. Numbers that are absent or of another type are passed over, so a partial
 * level gives fewer fields. Step and minimum are worked out from the value at that moment and stay
 * fixed in the field until the pages are built again.
 */
#include "game/tuning/tuning_fields.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Json = engine::json::Json;
using Pointer = Json::json_pointer;

// How a kind of number steps: money may fall to 0, every other number stays above it.
enum class Kind { Money, Count, Seconds, Factor };

// Builds the fields of one section; the name and pointer grow from the section's root.
class FieldList {
public:
    explicit FieldList(std::vector<TuningField>& out) : _out(out) {}

    void Add(const Json& level, std::string label, const std::string& name, Kind kind,
             std::vector<Pointer> alsoAt = {}) {
        const Pointer at = PointerOf(name);
        // Lets the section functions name the members they know of without checking that this
        // level has them.
        if (!level.contains(at) || !level.at(at).is_number()) return;
        TuningField field;
        field.label = std::move(label);
        field.name = name;
        field.at = at;
        field.alsoAt = std::move(alsoAt);
        field.whole = kind == Kind::Money || kind == Kind::Count;
        field.step = TuningStep(level.at(at).get<double>(), field.whole);
        // One step is the floor for all but money: 2.0 seconds steps by 0.2 and can't go below
        // 0.2.
        field.minimum = kind == Kind::Money ? 0.0 : field.step;
        _out.push_back(std::move(field));
    }

    // "a.b[2].c" as the pointer "/a/b/2/c".
    static Pointer PointerOf(const std::string& name) {
        // The '[' becomes the separator, so the ']' is just dropped. Names are not escaped, so a
        // member holding one of these characters, or a '/' or '~', can't be addressed.
        std::string text;
        for (char c : name) {
            if (c == '.' || c == '[')
                text += '/';
            else if (c != ']')
                text += c;
        }
        return Pointer("/" + text);
    }

private:
    std::vector<TuningField>& _out;
};

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Null for a non-object as well as for an absent key, which lets callers descend one level at a
// time. The result points into the given JSON and holds only while that is left unchanged.
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Gives 0 for null or a non-array, so loops over it need no check of their own.
std::size_t SizeOf(const Json* array) {
    return array && array->is_array() ? array->size() : 0;
}

std::string Title(const Json& upgrade, std::size_t i) {
    const Json* title = Member(upgrade, "_title");
    return title && title->is_string() ? title->get<std::string>() : "Upgrade " + std::to_string(i + 1);
}

void KeyAndMilestones(const Json& level, std::vector<TuningField>& out) {
    FieldList list(out);
    const Json* payload = Member(level, "gameData");
    const Json* container = payload ? Member(*payload, "_milestoneContainer") : nullptr;
    const Json* milestones = container ? Member(*container, "_milestones") : nullptr;
    const std::size_t count = SizeOf(milestones);
    const std::string root = "gameData._milestoneContainer._milestones";
    // The last milestone's gift is the key the key popup shows: it moves with the key's price.
    std::vector<Pointer> keyGift;
    // The check also keeps count - 1 from wrapping round to a huge index when there are no
    // milestones.
    if (count > 0) keyGift.push_back(FieldList::PointerOf(Index(root, count - 1) + "._rewards[0]._amount"));
    list.Add(level, "Key price", "gameData.nextLevelPrice", Kind::Money, keyGift);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string at = Index(root, i);
        const std::string number = "Milestone " + std::to_string(i + 1);
        list.Add(level, number + ": deliveries", at + "._level", Kind::Count);
        // The last gift gets no field of its own, as it is tied to the key price above: of 3
        // milestones, 2 list a gift.
        if (i + 1 < count) list.Add(level, number + ": gift", at + "._rewards[0]._amount", Kind::Money);
    }
}

void Upgrades(const Json& level, const char* member, std::vector<TuningField>& out) {
    FieldList list(out);
    const Json* payload = Member(level, "gameData");
    const Json* upgrades = payload ? Member(*payload, member) : nullptr;
    for (std::size_t i = 0; i < SizeOf(upgrades); ++i) {
        const Json& upgrade = (*upgrades)[i];
        const std::string at = Index(std::string("gameData.") + member, i);
        const std::string title = Title(upgrade, i);
        const Json* price = Member(upgrade, "_price");
        // A timed entry lists its price only when above 0; one without a duration lists even a
        // price of 0.
        if (Member(upgrade, "duration")) {
            list.Add(level, title + ": duration (s)", at + ".duration", Kind::Seconds);
            if (price && price->is_number() && price->get<double>() > 0.0)
                list.Add(level, title + ": price", at + "._price", Kind::Money);
        } else {
            list.Add(level, title + ": price", at + "._price", Kind::Money);
        }
    }
}

// A level stat's table: one field per entry, labelled by the dock level it holds.
void LevelTable(const Json& level, const Json& dock, const std::string& at, const char* member,
                const std::function<std::string(int)>& label, Kind kind, FieldList& list) {
    const Json* stat = Member(dock, member);
    const Json* entries = stat ? Member(*stat, "_levels") : nullptr;
    for (std::size_t i = 0; i < SizeOf(entries); ++i) {
        const Json* entryLevel = Member((*entries)[i], "level");
        // The label comes from the entry's own level, the pointer from its position in the array.
        // An entry without an integer level counts as level 0, which upgradeCost labels as the
        // unlock price.
        const int dockLevel = entryLevel && entryLevel->is_number_integer() ? entryLevel->get<int>() : 0;
        list.Add(level, label(dockLevel), Index(at + "." + member + "._levels", i) + ".value", kind);
    }
}

std::function<std::string(int)> AtLevel(const std::string& what) {
    return [what](int dockLevel) { return what + ", level " + std::to_string(dockLevel); };
}

void Dock(const Json& level, const Json& dock, const std::string& at, std::vector<TuningField>& out) {
    FieldList list(out);
    // The cost at level L buys level L + 1; at level 0 it unlocks the dock.
    LevelTable(
        level, dock, at, "upgradeCost",
        [](int from) {
            return from == 0 ? std::string("Unlock price") : "Price of level " + std::to_string(from + 1);
        },
        Kind::Money, list);
    LevelTable(level, dock, at, "cratePackingDuration", AtLevel("Packing time (s)"), Kind::Seconds, list);
    LevelTable(level, dock, at, "packagingRewardMultiplier", AtLevel("Earnings multiplier"), Kind::Factor,
               list);
    list.Add(level, "Crate stack (crates)", at + ".capacity._baseValue", Kind::Count);
    list.Add(level, "Packers", at + ".workerCount._baseValue", Kind::Count);
    list.Add(level, "Largest truck (crates)", at + ".maxTruckSize._baseValue", Kind::Count);
}

void AddPages(const std::string& title, std::vector<TuningField> fields, std::vector<TuningPage>& pages) {
    // Rounds up: were a page to hold 8 rows, 17 fields would give (17 + 7) / 8 = 3 pages of 8, 8
    // and 1. An empty list gives no page.
    const std::size_t count = (fields.size() + TuningRowsPerPage - 1) / TuningRowsPerPage;
    for (std::size_t page = 0; page < count; ++page) {
        TuningPage out;
        out.title =
            count > 1 ? title + " (" + std::to_string(page + 1) + "/" + std::to_string(count) + ")" : title;
        const auto from = fields.begin() + static_cast<std::ptrdiff_t>(page * TuningRowsPerPage);
        const auto to = fields.begin() +
                        static_cast<std::ptrdiff_t>(std::min(fields.size(), (page + 1) * TuningRowsPerPage));
        out.fields.assign(from, to);
        pages.push_back(std::move(out));
    }
}

} // namespace

// Picks the largest of 1, 2 or 5 times a power of ten that is not above a tenth of the value: for
// 750 the limit is 75, and of 10, 20 and 50 it takes 50.
double TuningStep(double value, bool whole) {
    const double target = std::abs(value) / 10.0;
    // Zero has no logarithm, and the negated test catches NaN as well.
    if (!(target > 0.0)) return whole ? 1.0 : 0.1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(target)));
    double step = magnitude;
    for (double factor : {2.0, 5.0})
        if (magnitude * factor <= target * (1.0 + 1e-9)) step = magnitude * factor;
    // Small whole numbers would otherwise round to a step of 0: a value of 3 gives 0.2, which is
    // raised to 1.
    return whole ? std::max(1.0, std::round(step)) : step;
}

std::vector<TuningPage> TuningPages(const Json& level) {
    std::vector<TuningPage> pages;
    std::vector<TuningField> fields;
    KeyAndMilestones(level, fields);
    AddPages("Key and milestones", std::move(fields), pages);
    // A moved-from vector has unspecified contents, so it is emptied before reuse.
    fields = {};
    Upgrades(level, "availableUpdgrades", fields);
    AddPages("Upgrades", std::move(fields), pages);
    fields = {};
    Upgrades(level, "availableBoosters", fields);
    AddPages("Boosters", std::move(fields), pages);
    const Json* grid = Member(level, "gridObjects");
    // Counts docks, not grid records: the dock at gridObjects[4] can be Dock 1, while its pointers
    // still use the 4.
    int dockNumber = 0;
    for (std::size_t i = 0; i < SizeOf(grid); ++i) {
        const Json& record = (*grid)[i];
        const Json* type = Member(record, "$type");
        // Matches by prefix, so whatever follows that name in the type text is ignored.
        if (!type || !type->is_string() || type->get<std::string>().rfind("GODataTruckSupply", 0) != 0)
            continue;
        fields = {};
        Dock(level, record, Index("gridObjects", i), fields);
        AddPages("Dock " + std::to_string(++dockNumber), std::move(fields), pages);
    }
    return pages;
}
