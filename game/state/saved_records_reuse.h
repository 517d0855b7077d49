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
// compared member by member, other kinds (docks) by their trees. The level's payload is built whole, and
// each of its lists and objects equal to last time's keeps its text and is not read back again either.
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

    // Reads back only what changed: the game's tree with only the changed records in its record list and
    // the payload without its unchanged lists and objects (a member left out keeps the reader's value).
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
    // One member of the payload as last kept.
    struct KeptMember {
        std::string key;
        engine::json::Json tree;
        std::string text;
    };

    // Whether the record is as kept; when not, its tree joins the changed ones.
    bool Reused(std::size_t index, const GridObjectDataPtr& record);
    void PrintRecords(std::string& out);
    void PrintPayload(const engine::json::Json& payload, std::string& out);
    engine::json::Json* ShellLevelMember(const char* key);
    // Takes the unchanged parts out of the tree for the read back, and puts them back.
    void TakeOutUnchanged();
    void PutBackUnchanged();
    void KeepPayload();
    // Prints an object as the library does, but a member `printMember` prints (it returns true for those).
    static void PrintObject(
        const engine::json::Json& object, std::string& out,
        const std::function<bool(const std::string& key, const engine::json::Json& value)>& printMember);

    std::vector<Kept> _kept;
    std::vector<KeptMember> _keptPayload;
    // Of the save in progress:
    engine::json::Json _shell;     // the game's tree with an empty record list
    std::vector<Changed> _changed; // records that differ from the kept save, in list order
    std::size_t _recordCount = 0;
    std::vector<bool> _payloadSame;         // per payload member: a list or object equal to the kept one
    std::vector<std::string> _payloadTexts; // per payload member: its text, when printed afresh
    engine::json::Json _payloadAside; // during the read back: the payload with the members read moved out
    std::vector<std::size_t> _payloadRead; // their places in it
};

template <class Read>
bool SavedRecordsReuse::ReadBackChanged(const Read& read) {
    // Put every tree back whatever the read does.
    struct Restore {
        SavedRecordsReuse& reuse;
        ~Restore() { reuse.PutBackUnchanged(); }
    } restore{*this};
    TakeOutUnchanged();
    return read(_shell);
}
