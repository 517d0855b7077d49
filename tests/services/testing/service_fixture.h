#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/temp_folder.h"
#include "engine/time/clock.h"

namespace testing_support {

// Hands every call to a store the test keeps, so one store outlives several engines (several starts).
class ForwardingPreferenceStore final : public engine::PreferenceStore {
public:
    explicit ForwardingPreferenceStore(engine::PreferenceStore& target) : _target(target) {}
    bool HasKey(const std::string& key) const override { return _target.HasKey(key); }
    void DeleteKey(const std::string& key) override { _target.DeleteKey(key); }
    void DeleteAll() override { _target.DeleteAll(); }
    int GetInt(const std::string& key, int d) const override { return _target.GetInt(key, d); }
    float GetFloat(const std::string& key, float d) const override { return _target.GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return _target.GetString(key, d);
    }
    void SetInt(const std::string& key, int v) override { _target.SetInt(key, v); }
    void SetFloat(const std::string& key, float v) override { _target.SetFloat(key, v); }
    void SetString(const std::string& key, const std::string& v) override { _target.SetString(key, v); }
    bool Save() override { return _target.Save(); }

private:
    engine::PreferenceStore& _target;
};

// A content folder and a data folder of the test's own, and engines started on them.
class ServiceFixture {
public:
    std::filesystem::path content() const { return _folder.path() / "content"; }
    std::filesystem::path data() const { return _folder.path() / "data"; }
    engine::MemoryPreferenceStore prefs;

    // "Initializers/A" with its JSON text becomes content/Resources/Initializers/A.json.
    void WriteAsset(const std::string& path, const std::string& text) const {
        const auto file = content() / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Copies a shipped asset into the test's content.
    void CopyShipped(const std::string& path) const {
        const auto from = std::filesystem::path(CRATEWORKS_CONTENT_DIR) / "Resources" / (path + ".json");
        const auto to = content() / "Resources" / (path + ".json");
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }

    // An engine on the test's content (or the shipped one), the shared store and a virtual clock.
    std::unique_ptr<engine::Engine>
    MakeEngine(bool shippedContent = false,
               engine::DateTime startUtc = engine::DateTime::FromCivil(2026, 3, 10, 9, 0, 0,
                                                                       engine::DateTimeKind::Utc),
               double utcOffsetHours = 0.0) {
        engine::Engine::Options options;
        options.contentDir = shippedContent ? std::string() : content().string();
        options.clock = std::make_unique<engine::VirtualClock>(startUtc, utcOffsetHours);
        options.prefs = std::make_unique<ForwardingPreferenceStore>(prefs);
        std::filesystem::create_directories(content() / "Resources");
        return std::make_unique<engine::Engine>(std::move(options));
    }

private:
    TempFolder _folder;
};

inline engine::VirtualClock& Virtual(engine::Engine& e) {
    return static_cast<engine::VirtualClock&>(e.clock());
}

// Steps frames until the condition holds, letting real time pass between frames for work that runs on
// other threads (HTTP requests); false when it didn't hold within `realSeconds`.
inline bool StepUntilReal(engine::Engine& e, const std::function<bool()>& condition,
                          double realSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        e.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

} // namespace testing_support
