// One libFuzzer entry point per target; CMake compiles this file once per target with CRATEWORKS_FUZZ_CHECK
// set to the check it runs and CRATEWORKS_FUZZ_NAME to the target's name.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "fuzz/seed_corpus.h"

// Makes the corpus folders named on the command line that don't exist yet. With CRATEWORKS_FUZZ_SEEDS set
// to a folder, writes the target's seed inputs there first, so a run starts from the shipped content.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::MakeMissingFolders(*argc, *argv);
    const char* folder = std::getenv("CRATEWORKS_FUZZ_SEEDS");
    if (!folder) return 0;
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const std::string& seed : fuzz::SeedInputs(CRATEWORKS_FUZZ_NAME))
        std::ofstream(std::filesystem::path(folder) / ("seed-" + std::to_string(++n)), std::ios::binary)
            .write(seed.data(), static_cast<std::streamsize>(seed.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CRATEWORKS_FUZZ_CHECK(data, size);
}
