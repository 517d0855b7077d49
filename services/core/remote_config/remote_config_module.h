#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "services/core/base_initializer.h"
#include "services/core/remote_config/remote_configuration.h"
#include "services/core/remote_config_manager.h"
#include "services/sdk/firebase/remote_config_service.h"

namespace Kiln::RemoteConfig {

// The remote configuration module: typed lookups answered from the activated remote values, else the
// authored asset's variables, else the caller's default. Its start-up fetches and activates the remote
// values and reports the A/B test the player is in.
class RemoteConfigManager final : public Kiln::Core::BaseInitializer, public IRemoteConfigManager {
public:
    static constexpr const char* LastFetchDateKey = "kiln-last-config-fetch";
    static constexpr const char* ExperimentReportedKeyPrefix = "fir-exp-";
    static constexpr std::int64_t FetchTimeoutMs = 60'000;
    static constexpr std::int64_t ProductionFetchIntervalMs = 1'800'000;

    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::RemoteConfigManager;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override {
        return {Kiln::Core::KilnModuleKey::FirebaseWrapper};
    }

    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override;
    void Dispose() override {}
    bool IsInitalized() override { return _isInitialized; }

    RemoteConfigMode GetMode() override { return _mode; }
    void SetMode(RemoteConfigMode mode) override { _mode = mode; }
    bool HasKey(const std::string& key) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;

protected:
    void InitStep() override;

private:
    void OnFetched(const Sdk::TaskResult& fetch);
    void OnActivated(const Sdk::TaskResult& activation, bool fetched);
    void Finish();
    void ReportFetch();
    const RemoteVariable* LocalVariable(const std::string& key, RemoteVariableType type) const;
    std::optional<Sdk::ConfigValue> RemoteValue(const std::string& key) const;
    // Warns about a remote value that doesn't read as the asked type, once per key and type.
    void WarnUnreadable(const std::string& key, const char* typeName);
    bool IsSandbox() const;

    RemoteConfigMode _mode = RemoteConfigMode::Local;
    std::map<std::string, RemoteVariable> _localVariables;
    std::map<std::string, std::string> _defaults;
    Sdk::IRemoteConfigService* _firInstance = nullptr;
    std::optional<std::set<std::string>> _firKeys;
    std::set<std::string> _warned;
    bool _isInitialized = false;
    engine::Event<> _initialized;
};

} // namespace Kiln::RemoteConfig
