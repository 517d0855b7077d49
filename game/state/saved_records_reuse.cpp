#include "game/state/saved_records_reuse.h"

namespace json = engine::json;

namespace {
constexpr const char* kLevelKey = "levelData";
constexpr const char* kRecordsKey = "gridObjects";
} // namespace

json::Json* SavedRecordsReuse::Records(json::Json& tree) {
    return const_cast<json::Json*>(Records(static_cast<const json::Json&>(tree)));
}

const json::Json* SavedRecordsReuse::Records(const json::Json& tree) {
    if (!tree.is_object()) return nullptr;
    const auto level = tree.find(kLevelKey);
    if (level == tree.end() || !level->is_object()) return nullptr;
    const auto records = level->find(kRecordsKey);
    if (records == level->end() || !records->is_array()) return nullptr;
    return &*records;
}

std::string SavedRecordsReuse::Print(const json::Json& tree) {
    const json::Json* records = Records(tree);
    _changed.assign(records ? records->size() : 0, true);
    _texts.assign(_changed.size(), std::string());
    if (!records) return tree.dump();
    // The compact print is the concatenation of its parts' prints, so only the path down to the records
    // (the game, then its level) is printed here, every other part by the library.
    std::string out;
    PrintObject(tree, kLevelKey, out, [&](const json::Json& level) {
        PrintObject(level, kRecordsKey, out, [&](const json::Json& list) { PrintRecords(list, out); });
    });
    return out;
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

void SavedRecordsReuse::PrintRecords(const json::Json& records, std::string& out) {
    out += '[';
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) out += ',';
        const bool same = i < _lastRecords.size() && records[i] == _lastRecords[i];
        _changed[i] = !same;
        _texts[i] = same ? _lastTexts[i] : records[i].dump();
        out += _texts[i];
    }
    out += ']';
}

void SavedRecordsReuse::Keep(json::Json& tree) {
    json::Json* records = Records(tree);
    _lastRecords = records ? std::move(*records) : json::Json::array();
    _lastTexts = std::move(_texts);
    _texts.clear();
    _changed.clear();
}
