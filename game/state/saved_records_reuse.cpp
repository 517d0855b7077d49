/*
 * Saves a game by reusing the previous save's work for whatever has not changed. Prepare builds a
 * tree of the game with an empty record list (the shell), a tree for each record that differs from
 * the kept one, and a flag per payload member. Print, the number check and the read back work from
 * these, and Keep makes them the baseline for the next save. Prepare comes first and Keep last,
 * because Keep empties the working state.
 */
#include "game/state/saved_records_reuse.h"

#include <typeinfo>

#include "engine/json/json_release.h"
#include "engine/json/json_write.h"

namespace json = engine::json;

namespace {
// ShellLevelMember and Print find their parts by these names, so they must match what the game's
// writer emits. With a wrong kRecordsKey, Print would fall back to dumping the shell, whose record
// list is empty.
constexpr const char* kLevelKey = "levelData";
constexpr const char* kRecordsKey = "gridObjects";
constexpr const char* kPayloadKey = "gameData";

// A record of the base type, which compares member by member.
bool IsPlainRecord(const GridObjectDataPtr& record) {
    // The exact type is tested because a derived record would pass a cast, and its added members
    // would then be left out of the comparison.
    return record && typeid(*record) == typeid(GridObjectData);
}

// Payload members worth comparing: the lists and objects. "$type" and the counters are read back always.
bool IsContainer(const json::Json& value) {
    return value.is_array() || value.is_object();
}

// An object's members by place (the library's map only looks them up by key).
using Members = json::Json::object_t::Container;
Members& MembersOf(json::Json& object) {
    return object.get_ref<json::Json::object_t&>();
}
} // namespace

// Points into _shell, so the result goes stale once that tree is replaced or released. Null when
// the game has no level.
json::Json* SavedRecordsReuse::ShellLevelMember(const char* key) {
    if (!_shell.is_object()) return nullptr;
    const auto level = _shell.find(kLevelKey);
    if (level == _shell.end() || !level->is_object()) return nullptr;
    const auto member = level->find(key);
    return member == level->end() ? nullptr : &*member;
}

void SavedRecordsReuse::Prepare(const GameData& game) {
    _changed.clear();
    _recordCount = 0;
    _payloadSame.clear();
    _payloadTexts.clear();
    if (!game.levelData) {
        _shell = json::ToJsonValue(game);
        return;
    }
    // The same game with an empty record list: its tree is built by the records' own writers.
    GameData shellGame = game;
    const LevelData& level = *game.levelData;
    shellGame.levelData = std::make_shared<LevelData>(level.width, level.height, level.gameData);
    _shell = json::ToJsonValue(shellGame);
    _recordCount = level.gridObjects.size();
    for (std::size_t i = 0; i < _recordCount; ++i)
        Reused(i, level.gridObjects[i]);
    const json::Json* payload = ShellLevelMember(kPayloadKey);
    if (!payload || !payload->is_object()) return;
    std::size_t i = 0;
    for (const auto& [key, value] : payload->get_ref<const json::Json::object_t&>()) {
        const KeptMember* kept = i < _keptPayload.size() ? &_keptPayload[i] : nullptr;
        // Members match by place as well as by key: a member that moved from place 2 to place 3 is
        // printed afresh. Numbers, strings and other scalars are always marked changed, so the
        // read back covers them.
        _payloadSame.push_back(kept && IsContainer(value) && kept->key == key && kept->tree == value);
        ++i;
    }
    _payloadTexts.resize(_payloadSame.size());
}

// A plain record is compared before its tree is built, so an unchanged one costs no tree. Other
// kinds need the tree first, and it is released again on a match.
bool SavedRecordsReuse::Reused(std::size_t index, const GridObjectDataPtr& record) {
    const Kept* kept = index < _kept.size() ? &_kept[index] : nullptr;
    if (kept && kept->plain && IsPlainRecord(record) && record->SameStoredMembers(*kept->plain)) return true;
    json::Json tree = json::ToJsonValue(record);
    if (kept && !kept->plain && !IsPlainRecord(record) && tree == kept->tree) {
        json::ReleaseTree(tree);
        return true;
    }
    _changed.push_back({index, std::move(tree), std::string()});
    return false;
}

std::string SavedRecordsReuse::Print() {
    const json::Json* records = ShellLevelMember(kRecordsKey);
    if (!records || !records->is_array()) return _shell.dump();
    // The compact print is the concatenation of its parts' prints, so only the path down to the records and
    // the payload (the game, then its level) is printed here, every other part by the library.
    std::string out;
    PrintObject(_shell, out, [&](const std::string& key, const json::Json& level) {
        if (key != kLevelKey) return false;
        PrintObject(level, out, [&](const std::string& member, const json::Json& value) {
            if (member == kRecordsKey) {
                PrintRecords(out);
                return true;
            }
            if (member == kPayloadKey && value.is_object()) {
                PrintPayload(value, out);
                return true;
            }
            return false;
        });
        return true;
    });
    return out;
}

// Merges two sources by index, which works because Prepare fills _changed in list order. With four
// records and only index 2 changed, it writes kept texts 0 and 1, the fresh text of 2, then kept
// text 3.
void SavedRecordsReuse::PrintRecords(std::string& out) {
    out += '[';
    auto next = _changed.begin();
    for (std::size_t i = 0; i < _recordCount; ++i) {
        if (i > 0) out += ',';
        if (next != _changed.end() && next->index == i) {
            next->text = next->tree.dump();
            out += next->text;
            ++next;
        } else {
            out += _kept[i].text;
        }
    }
    out += ']';
}

void SavedRecordsReuse::PrintPayload(const json::Json& payload, std::string& out) {
    std::size_t i = 0;
    PrintObject(payload, out, [&](const std::string&, const json::Json& value) {
        // The index follows the member order Prepare used for its flags, so it has to advance for
        // every member, reused or not.
        if (_payloadSame[i]) {
            out += _keptPayload[i].text;
        } else {
            _payloadTexts[i] = value.dump();
            out += _payloadTexts[i];
        }
        ++i;
        return true;
    });
}

void SavedRecordsReuse::PrintObject(
    const json::Json& object, std::string& out,
    const std::function<bool(const std::string& key, const json::Json& value)>& printMember) {
    out += '{';
    bool first = true;
    for (const auto& item : object.items()) {
        if (!first) out += ',';
        first = false;
        out += json::Json(item.key()).dump();
        out += ':';
        if (!printMember(item.key(), item.value())) out += item.value().dump();
    }
    out += '}';
}

// Leaves in the shell only what has to be read. With five payload members of which 1 and 3 are
// unchanged, the reader gets 0, 2 and 4, and _payloadRead holds {0, 2, 4} so that PutBackUnchanged
// can return each to its place.
void SavedRecordsReuse::TakeOutUnchanged() {
    if (json::Json* records = ShellLevelMember(kRecordsKey); records && records->is_array())
        for (Changed& changed : _changed)
            records->push_back(std::move(changed.tree));
    _payloadRead.clear();
    json::Json* payload = ShellLevelMember(kPayloadKey);
    if (!payload || !payload->is_object()) return;
    json::Json read = json::Json::object();
    Members& members = MembersOf(*payload);
    Members& readMembers = MembersOf(read);
    readMembers.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!_payloadSame[i]) {
            readMembers.emplace_back(members[i].first, std::move(members[i].second));
            _payloadRead.push_back(i);
        }
    _payloadAside = std::move(*payload);
    *payload = std::move(read);
}

void SavedRecordsReuse::PutBackUnchanged() {
    if (json::Json* records = ShellLevelMember(kRecordsKey); records && records->is_array()) {
        for (std::size_t k = 0; k < _changed.size(); ++k)
            _changed[k].tree = std::move((*records)[k]);
        *records = json::Json::array();
    }
    json::Json* payload = ShellLevelMember(kPayloadKey);
    if (!payload || !_payloadAside.is_object()) return;
    Members& read = MembersOf(*payload);
    Members& members = MembersOf(_payloadAside);
    for (std::size_t k = 0; k < _payloadRead.size(); ++k)
        members[_payloadRead[k]].second = std::move(read[k].second);
    *payload = std::move(_payloadAside);
    _payloadAside = json::Json();
}

std::optional<std::string> SavedRecordsReuse::FirstNonFiniteNumber(const std::string& where) const {
    // The path uses the record's index in the full list, not its place among the changed ones.
    const std::string records = json::Field(json::Field(where, kLevelKey), kRecordsKey);
    for (const Changed& changed : _changed)
        if (auto field = json::FirstNonFiniteNumber(changed.tree, json::Element(records, changed.index)))
            return field;
    return json::FirstNonFiniteNumber(_shell, where);
}

// Needs the record list Prepare saw, since changed.index is looked up in it. Resizing drops the
// slots of removed records; new slots at the end are filled below, as Reused reports every index
// past the old list as changed.
void SavedRecordsReuse::Keep(const GameData& game) {
    const std::vector<GridObjectDataPtr> none;
    const auto& records = game.levelData ? game.levelData->gridObjects : none;
    _kept.resize(records.size());
    for (Changed& changed : _changed) {
        Kept& kept = _kept[changed.index];
        const GridObjectDataPtr& record = records[changed.index];
        json::ReleaseTree(kept.tree);
        if (changed.text.empty()) { // never printed: nothing to reuse
            kept = Kept{};
            continue;
        }
        if (IsPlainRecord(record)) {
            kept.plain = record->DeepCopy();
            json::ReleaseTree(changed.tree);
        } else {
            kept.plain.reset();
            kept.tree = std::move(changed.tree);
        }
        kept.text = std::move(changed.text);
    }
    _changed.clear();
    // Runs before the shell is released, since it moves payload members out of it.
    KeepPayload();
    json::ReleaseTree(_shell);
}

void SavedRecordsReuse::KeepPayload() {
    json::Json* payload = ShellLevelMember(kPayloadKey);
    if (!payload || !payload->is_object()) {
        _keptPayload.clear();
        return;
    }
    Members& members = MembersOf(*payload);
    _keptPayload.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (_payloadSame[i]) continue;
        KeptMember& kept = _keptPayload[i];
        json::ReleaseTree(kept.tree);
        kept.key = members[i].first;
        // A JSON value never prints as nothing, so an empty text means Print did not run. The null
        // tree then kept equals no list or object, which forces a fresh print next time.
        const bool printed = !_payloadTexts[i].empty();
        kept.tree = printed && IsContainer(members[i].second) ? std::move(members[i].second) : json::Json();
        kept.text = printed ? std::move(_payloadTexts[i]) : std::string();
    }
}
