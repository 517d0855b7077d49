#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace fuzz {

// One headless engine for the whole process, over the shipped content, logging nowhere (a fuzzer runs
// millions of inputs, most of them logged as broken).
engine::Engine& FuzzEngine();

// A property every input must keep; a broken one stops the run with the property and the input's text,
// so the fuzzer saves the input and a replaying test fails loudly.
void Require(bool holds, std::string_view property, std::string_view input);

// The bytes of a file; empty when it can't be read.
std::string ReadFile(const std::filesystem::path& file);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every target: checks one input, returns 0 (the libFuzzer convention).
struct Target {
    const char* name;
    int (*check)(const std::uint8_t* data, std::size_t size);
};
const std::vector<Target>& Targets();

int CheckSavedGame(const std::uint8_t* data, std::size_t size);
int CheckLevel(const std::uint8_t* data, std::size_t size);
int CheckMapAndProducts(const std::uint8_t* data, std::size_t size);
int CheckItemTemplate(const std::uint8_t* data, std::size_t size);
int CheckStackingConfig(const std::uint8_t* data, std::size_t size);
int CheckExpression(const std::uint8_t* data, std::size_t size);
int CheckTutorialState(const std::uint8_t* data, std::size_t size);
int CheckPreferenceFile(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
