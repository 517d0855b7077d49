/*
 * Gives code under test a remote configuration that counts as ready from the start and holds just
 * what the test puts in two public tables. Lookups go straight to those tables, so a change shows
 * at the next read. No method raises the ready event; a test that needs it invokes the public
 * field.
 */
#pragma once
#include <map>
#include <string>

#include "services/core/kiln_core.h"

namespace testing_support {

// Answers string and float reads from tables (the other types fall back to the default); install with
// `Kiln::Core::KilnCore::SetRemoteConfigManager(&fake)` after the test's engine exists.
class FakeRemoteConfigManager final : public Kiln::RemoteConfig::IRemoteConfigManager {
public:
    std::map<std::string, std::string> strings;
    std::map<std::string, float> floats;

    engine::Event<>& Initialized() override { return initialized; }
    void Initialize() override {}
    void Dispose() override {}
    bool IsInitalized() override { return true; }
    Kiln::RemoteConfig::RemoteConfigMode GetMode() override {
        return Kiln::RemoteConfig::RemoteConfigMode::Remote;
    }
    void SetMode(Kiln::RemoteConfig::RemoteConfigMode) override {}
    // Looks in both tables whatever type is read next: a key held only in floats is found here,
    // yet GetString still returns the default for it.
    bool HasKey(const std::string& key) override { return strings.count(key) > 0 || floats.count(key) > 0; }
    bool GetBool(const std::string&, bool defaultValue) override { return defaultValue; }
    int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
    float GetFloat(const std::string& key, float defaultValue) override {
        auto it = floats.find(key);
        return it == floats.end() ? defaultValue : it->second;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto it = strings.find(key);
        return it == strings.end() ? defaultValue : it->second;
    }

    engine::Event<> initialized;
};

} // namespace testing_support
