#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/json.h"

// What a save can reuse of the save before it. A level's grid object records are most of the saved text
// and few of them change between two autosaves: a record equal to the one saved last time keeps the text
// printed then and need not be read back again (it read back then).
class SavedRecordsReuse {
public:
    // The tree printed exactly as tree.dump() prints it, the unchanged grid object records' text taken
    // from the last save. Marks which records changed, for ReadBackChanged and Keep.
    std::string Print(const engine::json::Json& tree);

    // Reads back only what changed: the tree with the unchanged records taken out for the read (then put
    // back). `read` reads a tree and throws or returns false when it does not read back.
    template <class Read>
    bool ReadBackChanged(engine::json::Json& tree, const Read& read);

    // The save went through: its records and their text are what the next save compares with.
    void Keep(engine::json::Json& tree);

private:
    static engine::json::Json* Records(engine::json::Json& tree);
    static const engine::json::Json* Records(const engine::json::Json& tree);
    void PrintRecords(const engine::json::Json& records, std::string& out);
    // Prints an object as the library does, but the member `pathKey` through `printPath`.
    static void PrintObject(const engine::json::Json& object, const char* pathKey, std::string& out,
                            const std::function<void(const engine::json::Json&)>& printPath);

    engine::json::Json _lastRecords = engine::json::Json::array();
    std::vector<std::string> _lastTexts;
    std::vector<bool> _changed;      // per record of the save in progress
    std::vector<std::string> _texts; // per record of the save in progress
};

template <class Read>
bool SavedRecordsReuse::ReadBackChanged(engine::json::Json& tree, const Read& read) {
    engine::json::Json* records = Records(tree);
    if (!records) return read(tree);
    engine::json::Json all = std::move(*records);
    engine::json::Json changed = engine::json::Json::array();
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (_changed[i]) {
            changed.push_back(std::move(all[i]));
            taken.push_back(i);
        }
    *records = std::move(changed);
    // Put every record back in place whatever the read does.
    struct Restore {
        engine::json::Json& records;
        engine::json::Json& all;
        const std::vector<std::size_t>& taken;
        ~Restore() {
            for (std::size_t k = 0; k < taken.size(); ++k)
                all[taken[k]] = std::move(records[k]);
            records = std::move(all);
        }
    } restore{*records, all, taken};
    return read(tree);
}
