#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class LogCapture;
} // namespace engine

namespace fuzz {

// One headless engine for the whole process, over the shipped content, logging nowhere (a fuzzer runs
// millions of inputs, most of them logged as broken). It reads the content through links from a folder of
// its own, so that an AssetOverride can stand in for one asset.
engine::Engine& FuzzEngine();

// Puts a target's input in place of the asset `path` ("KilnConfigs/AdConfiguration", or a path no shipped
// asset has) while it lives, so loaders that read by resource path read the input; the shipped asset is
// back when it goes. The engine's cached texts are dropped both times.
class AssetOverride {
public:
    AssetOverride(const std::string& path, std::string_view text);
    ~AssetOverride();
    AssetOverride(const AssetOverride&) = delete;
    AssetOverride& operator=(const AssetOverride&) = delete;

private:
    std::filesystem::path file_;
    std::filesystem::path shipped_; // the link to the shipped file it took the place of; empty for none
};

// An object a check makes, destroyed with everything under it when the check is done with it, also when a
// broken property ends the check early (replaying tests go on with the next input).
class ScopedObject {
public:
    explicit ScopedObject(engine::GameObject* object) : object_(object) {}
    ~ScopedObject();
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;
    engine::GameObject* get() const { return object_; }
    engine::GameObject* operator->() const { return object_; }

private:
    engine::GameObject* object_;
};

// A folder of this process for the files a target writes; removed when the process ends.
const std::filesystem::path& ScratchFolder();

// Every argument that is not a flag and names nothing on disk becomes an empty folder: a target run by hand
// then starts even when a corpus folder is missing (git keeps no empty regressions folder).
void MakeMissingFolders(int argc, char** argv);

// A property every input must keep; a broken one stops the run with the property and the input's text,
// so the fuzzer saves the input and a replaying test fails loudly.
void Require(bool holds, std::string_view property, std::string_view input);

// After ThrowOnBrokenProperty(), a broken property throws this instead of stopping the process, so the
// replaying tests name the input and go on with the next. Not a std::exception: no check catches it.
struct PropertyBroken {
    std::string property;
};
void ThrowOnBrokenProperty();

// Whether an error line holding `text` was logged.
bool LoggedError(const engine::LogCapture& log, std::string_view text);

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
int CheckUiLayout(const std::uint8_t* data, std::size_t size);
int CheckAdConfig(const std::uint8_t* data, std::size_t size);
int CheckServiceAssets(const std::uint8_t* data, std::size_t size);
int CheckGridObjectTemplates(const std::uint8_t* data, std::size_t size);
int CheckAnalyticsLines(const std::uint8_t* data, std::size_t size);
int CheckInputTape(const std::uint8_t* data, std::size_t size);
int CheckRemoteOverride(const std::uint8_t* data, std::size_t size);
int CheckRemoteCache(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
