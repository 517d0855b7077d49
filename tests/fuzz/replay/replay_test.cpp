// Every fuzz target's seeds and every input that ever found a fault (fuzz/regressions/<target>/) run
// through the same checks the fuzzer runs; a broken property aborts the test program with its name.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "fuzz/seed_corpus.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Regressions(const std::string& target) {
    std::vector<std::string> inputs;
    const fs::path folder = fs::path(CRATEWORKS_FUZZ_DIR) / "regressions" / target;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        inputs.push_back(fuzz::ReadFile(it->path()));
    }
    return inputs;
}

void Replay(const fuzz::Target& target, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs)
        target.check(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(FuzzReplay, SeedsAndRegressionsKeepEveryProperty) {
    for (const fuzz::Target& target : fuzz::Targets()) {
        SCOPED_TRACE(target.name);
        const std::vector<std::string> seeds = fuzz::SeedInputs(target.name);
        EXPECT_FALSE(seeds.empty()) << "every target starts from some content";
        Replay(target, seeds);
        Replay(target, Regressions(target.name));
    }
}

TEST(FuzzReplay, EveryRegressionFolderNamesATarget) {
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(CRATEWORKS_FUZZ_DIR) / "regressions", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool known = false;
        for (const fuzz::Target& target : fuzz::Targets())
            known = known || name == target.name;
        EXPECT_TRUE(known) << name << " is replayed by no target";
    }
}

} // namespace
