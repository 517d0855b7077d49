#include "game/state/saved_records_reuse.h"

#include <typeinfo>

#include "engine/json/json_write.h"

namespace json = engine::json;

namespace {
constexpr const char* kLevelKey = "levelData";
constexpr const char* kRecordsKey = "gridObjects";

// A record of the base type, which compares member by member.
bool IsPlainRecord(const GridObjectDataPtr& record) {
    return record && typeid(*record) == typeid(GridObjectData);
}
} // namespace

json::Json* SavedRecordsReuse::ShellRecords() {
    if (!_shell.is_object()) return nullptr;
    const auto level = _shell.find(kLevelKey);
    if (level == _shell.end() || !level->is_object()) return nullptr;
    const auto records = level->find(kRecordsKey);
    if (records == level->end() || !records->is_array()) return nullptr;
    return &*records;
}

void SavedRecordsReuse::Prepare(const GameData& game) {
    _changed.clear();
    _recordCount = 0;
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
}

bool SavedRecordsReuse::Reused(std::size_t index, const GridObjectDataPtr& record) {
    const Kept* kept = index < _kept.size() ? &_kept[index] : nullptr;
    if (kept && kept->plain && IsPlainRecord(record) && record->SameStoredMembers(*kept->plain)) return true;
    json::Json tree = json::ToJsonValue(record);
    if (kept && !kept->plain && !IsPlainRecord(record) && tree == kept->tree) return true;
    _changed.push_back({index, std::move(tree), std::string()});
    return false;
}

std::string SavedRecordsReuse::Print() {
    if (!ShellRecords()) return _shell.dump();
    // The compact print is the concatenation of its parts' prints, so only the path down to the records
    // (the game, then its level) is printed here, every other part by the library.
    std::string out;
    PrintObject(_shell, kLevelKey, out, [&](const json::Json& level) {
        PrintObject(level, kRecordsKey, out, [&](const json::Json&) { PrintRecords(out); });
    });
    return out;
}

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

void SavedRecordsReuse::PrintObject(const json::Json& object, const char* pathKey, std::string& out,
                                    const std::function<void(const json::Json&)>& printPath) {
    out += '{';
    bool first = true;
    for (const auto& item : object.items()) {
        if (!first) out += ',';
        first = false;
        out += json::Json(item.key()).dump();
        out += ':';
        if (item.key() == pathKey)
            printPath(item.value());
        else
            out += item.value().dump();
    }
    out += '}';
}

std::optional<std::string> SavedRecordsReuse::FirstNonFiniteNumber(const std::string& where) const {
    const std::string records = json::Field(json::Field(where, kLevelKey), kRecordsKey);
    for (const Changed& changed : _changed)
        if (auto field = json::FirstNonFiniteNumber(changed.tree, json::Element(records, changed.index)))
            return field;
    return json::FirstNonFiniteNumber(_shell, where);
}

void SavedRecordsReuse::Keep(const GameData& game) {
    const std::vector<GridObjectDataPtr> none;
    const auto& records = game.levelData ? game.levelData->gridObjects : none;
    _kept.resize(records.size());
    for (Changed& changed : _changed) {
        Kept& kept = _kept[changed.index];
        const GridObjectDataPtr& record = records[changed.index];
        if (IsPlainRecord(record)) {
            kept.plain = record->DeepCopy();
            kept.tree = json::Json();
        } else {
            kept.plain.reset();
            kept.tree = std::move(changed.tree);
        }
        kept.text = std::move(changed.text);
    }
    _changed.clear();
    _shell = json::Json();
}
