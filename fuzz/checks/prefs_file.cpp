// The preference file as raw bytes on disk: opening never crashes and always ends with a store that takes
// a save; a file that had to go is kept aside byte for byte; a file that stayed loses none of its values.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/sqlite_preference_store.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

int CheckPreferenceFile(const std::uint8_t* data, std::size_t size) {
    FuzzEngine();
    const std::string input(Text(data, size));
    const auto folder =
        std::filesystem::temp_directory_path() / ("crateworks-fuzz-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    auto store = engine::SqlitePreferenceStore::Open(file);
    Require(store->persistent(), "a store opens on every file (a fresh one if need be)", "(bytes)");
    if (store->recoveredFromCorruption())
        Require(ReadFile(store->movedAsidePath()) == input, "a file moved aside keeps its bytes", "(bytes)");
    const std::string before = store->GetString("fuzz-key", "unset");
    store->SetString("fuzz-probe", "written");
    Require(store->Save(), "the store takes a save", "(bytes)");
    store.reset();

    store = engine::SqlitePreferenceStore::Open(file);
    Require(!store->recoveredFromCorruption(), "what this store wrote reopens cleanly", "(bytes)");
    Require(store->GetString("fuzz-probe") == "written", "a save is there after reopening", "(bytes)");
    Require(store->GetString("fuzz-key", "unset") == before, "values the file held survive", "(bytes)");
    store.reset();
    std::filesystem::remove_all(folder);
    return 0;
}

} // namespace fuzz
