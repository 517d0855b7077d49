// The saved game as the preference store hands it over: whatever the text, loading never crashes, a text
// that can't be used is kept aside unchanged, the quick parser agrees with the library, and a game that loads
// saves back and reloads to the same text.
#include "engine/core/engine.h"
#include "engine/json/json_quick_parse.h"
#include "engine/prefs/preference_store.h"
#include "fuzz/fuzz_support.h"
#include "game/state/game_data_store.h"

namespace fuzz {

int CheckSavedGame(const std::uint8_t* data, std::size_t size) {
    engine::PreferenceStore& prefs = FuzzEngine().prefs();
    prefs.DeleteAll();
    const std::string input(Text(data, size));
    if (const auto quick = engine::json::QuickParse(input, 100)) {
        const auto library = engine::json::Json::parse(input, nullptr, false);
        Require(engine::json::SameKindsAndValues(*quick, library),
                "a text the quick parser takes reads as the library reads it", input);
    }
    prefs.SetString(GameDataStore::GameDataKey, input);

    GameDataStore store;
    const std::optional<GameData> loaded = store.Load();
    if (!loaded) {
        Require(prefs.GetString(GameDataStore::UnreadableKey) == input,
                "an unusable saved game is kept aside byte for byte", input);
        return 0;
    }
    Require(store.Save(*loaded), "a game that loaded can be saved", input);
    const std::string saved = prefs.GetString(GameDataStore::GameDataKey);
    Require(prefs.GetString(GameDataStore::PreviousKey) == input, "the save it replaces is kept as previous",
            input);
    GameDataStore again;
    const std::optional<GameData> reloaded = again.Load();
    Require(reloaded.has_value(), "what was saved loads again", input);
    Require(reloaded->ToText() == saved, "saving what was loaded reproduces the saved text", input);
    return 0;
}

} // namespace fuzz
