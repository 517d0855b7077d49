// Every fuzz target's seeds and every input that ever found a fault (fuzz/regressions/<target>/) run
// through the same checks the fuzzer runs; a broken property fails the test naming the target, the input
// and the property, and the other inputs still run.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "fuzz/seed_corpus.h"

namespace {

namespace fs = std::filesystem;

// The name appears in the failure message, so it must be enough to find the input again.
struct NamedInput {
    std::string name;
    std::string bytes;
};

// A target without a regressions folder gives an empty list: the error code ends the loop where
// the throwing overloads would end the test.
std::vector<NamedInput> Regressions(const std::string& target) {
    std::vector<NamedInput> inputs;
    const fs::path folder = fs::path(CRATEWORKS_FUZZ_DIR) / "regressions" / target;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        inputs.push_back(
            {"regressions/" + target + "/" + it->path().filename().string(), fuzz::ReadFile(it->path())});
    return inputs;
}

std::vector<NamedInput> Seeds(const std::string& target) {
    std::vector<NamedInput> inputs;
    // The size is read before the push, so numbering starts at 1: the first input is "<target>
    // seed 1".
    for (std::string& seed : fuzz::SeedInputs(target))
        inputs.push_back({target + " seed " + std::to_string(inputs.size() + 1), std::move(seed)});
    return inputs;
}

// The catch sits inside the loop, so one broken property costs only its own input. Other exception
// types are not caught here.
void Replay(const fuzz::Target& target, const std::vector<NamedInput>& inputs) {
    for (const NamedInput& input : inputs) {
        try {
            target.check(reinterpret_cast<const std::uint8_t*>(input.bytes.data()), input.bytes.size());
        } catch (const fuzz::PropertyBroken& broken) {
            ADD_FAILURE() << input.name << ": " << broken.property;
        }
    }
}

TEST(FuzzReplay, SeedsAndRegressionsKeepEveryProperty) {
    // Must come before the first check, because Replay learns of a broken property only by
    // catching the exception.
    fuzz::ThrowOnBrokenProperty();
    for (const fuzz::Target& target : fuzz::Targets()) {
        SCOPED_TRACE(target.name);
        const std::vector<NamedInput> seeds = Seeds(target.name);
        EXPECT_FALSE(seeds.empty()) << "every target starts from some content";
        Replay(target, seeds);
        Replay(target, Regressions(target.name));
    }
}

// Regressions looks folders up by target name and takes a missing one as empty, so after a target
// is renamed its old inputs would stop running without a word. This test makes that visible.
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
