#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/state/game_data.h"
#include "game/state/grid_object_data.h"

// What a save can reuse of the save before it. A level's grid object records are most of the saved text
// and few of them change between two autosaves: a record equal to the one saved last time keeps the text
// printed then and is neither built as a tree nor read back again (it read back then). Plain records are
// compared member by member, other kinds (docks) by their trees.
class SavedRecordsReuse {
public:
    // Builds the tree of the game without its records and of each record that differs from the kept save,
    // for the calls below.
    void Prepare(const GameData& game);

    // The location of the first NaN or infinity in what Prepare built ("game-data: levelData..."), in the
    // text's order; empty when every number is finite. Unchanged records had none when they were kept.
    std::optional<std::string> FirstNonFiniteNumber(const std::string& where) const;

    // The game's text, exactly as the whole tree's print (json::ToJsonValue(game).dump()).
    std::string Print();

    // Reads back only what changed: the game's tree with only the changed records in its record list.
    // `read` reads a tree and throws or returns false when it does not read back.
    template <class Read>
    bool ReadBackChanged(const Read& read);

    // The save went through: its records and their text are what the next save compares with.
    void Keep(const GameData& game);

private:
    // The last kept save's form of one record: a plain record's deep copy, or another kind's tree.
    struct Kept {
        std::optional<GridObjectData> plain;
        engine::json::Json tree;
        std::string text;
    };
    struct Changed {
        std::size_t index;
        engine::json::Json tree;
        std::string text; // printed by Print
    };

    // Whether the record is as kept; when not, its tree joins the changed ones.
    bool Reused(std::size_t index, const GridObjectDataPtr& record);
    void PrintRecords(std::string& out);
    engine::json::Json* ShellRecords();
    // Prints an object as the library does, but the member `pathKey` through `printPath`.
    static void PrintObject(const engine::json::Json& object, const char* pathKey, std::string& out,
                            const std::function<void(const engine::json::Json&)>& printPath);

    std::vector<Kept> _kept;
    // Of the save in progress:
    engine::json::Json _shell;     // the game's tree with an empty record list
    std::vector<Changed> _changed; // records that differ from the kept save, in list order
    std::size_t _recordCount = 0;
};

template <class Read>
bool SavedRecordsReuse::ReadBackChanged(const Read& read) {
    engine::json::Json* records = ShellRecords();
    if (!records) return read(_shell);
    for (Changed& changed : _changed)
        records->push_back(std::move(changed.tree));
    // Put every tree back whatever the read does.
    struct Restore {
        engine::json::Json& records;
        std::vector<Changed>& changed;
        ~Restore() {
            for (std::size_t k = 0; k < changed.size(); ++k)
                changed[k].tree = std::move(records[k]);
            records = engine::json::Json::array();
        }
    } restore{*records, _changed};
    return read(_shell);
}
