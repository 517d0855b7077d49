/*
 * Answers typed configuration lookups from activated remote values, the authored asset's variables
 * or the default the caller passes. Initialize has to come first, as it loads the asset into
 * _localVariables and _defaults; InitStep hands those defaults to the remote service and starts a
 * fetch, whose callbacks lead through OnFetched and OnActivated to Finish. The getters consult
 * _mode to pick their source, and a successful activation turns it to Remote. The callbacks
 * capture this object, so it has to outlive them.
 */
#include "services/core/remote_config/remote_config_module.h"

#include <cmath>
#include <limits>

#include "engine/core/charconv.h"
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::RemoteConfig {
namespace {

engine::Log& ServiceLog() {
    return engine::Engine::Current().log();
}

void SetUserProperty(const std::string& name, const std::string& value) {
    if (auto* analytics = Sdk::Services().firebaseAnalytics) analytics->SetUserProperty(name, value);
}

// Accepts the text only as one whole 64-bit number: "12x" stops before the end, an empty text has
// no digits and a value past the range sets the error, and each of these gives nullopt.
std::optional<std::int64_t> ParsePacked(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace

void RemoteConfigManager::Initialize() {
    _isInitialized = false;
    _mode = RemoteConfigMode::Local;
    auto& engine = engine::Engine::Current();
    std::optional<engine::json::Json> asset = engine.resources().LoadJson(RemoteConfiguration::AssetPath);
    if (!asset) {
        // LoadJson also comes back empty for a file that exists but isn't JSON; only a missing one
        // is reported here. In both cases the getters return the callers' defaults until the mode
        // changes.
        if (!engine.resources().Exists(RemoteConfiguration::AssetPath))
            ServiceLog().Error(
                "[KILN][REMOTE] No remote configuration is found in the project. Please create one "
                "under the path \"Resources/KilnConfigs\" with the default name.");
        _mode = RemoteConfigMode::DefaultParameter;
        return;
    }
    RemoteConfiguration configuration;
    try {
        configuration.FromJson(*asset, RemoteConfiguration::AssetPath);
    } catch (const engine::json::JsonError& error) {
        ServiceLog().Error("[KILN][REMOTE] {0}", error.what());
        _mode = RemoteConfigMode::DefaultParameter;
        return;
    }
    for (RemoteVariable& variable : configuration.Variables) {
        // Parse fills the typed field that the getters read later, so a variable that fails it is
        // left out of both maps. With a repeated key the first readable one stays.
        if (!variable.Parse() || _localVariables.count(variable.Key)) {
            ServiceLog().Error("[KILN][REMOTE] Could not parse '" + variable.Key + "' value into " +
                               ToString(variable.Type) + ". Value: '" + variable.StringValue + "'");
            continue;
        }
        // Copied before the move below, which may empty the variable's strings.
        _defaults[variable.Key] = variable.StringValue;
        _localVariables[variable.Key] = std::move(variable);
    }
    ServiceLog().Info("[KILN][REMOTE] Setting default values.");
}

bool RemoteConfigManager::IsSandbox() const {
    const auto* configuration = Kiln::Core::KilnCore::Configuration();
    return configuration && configuration->GetEnvironment() == Kiln::Core::Environment::Sandbox;
}

void RemoteConfigManager::InitStep() {
    _firInstance = Sdk::Services().remoteConfig;
    if (!_firInstance)
        ServiceLog().Warning(
            "[KILN][REMOTE] No Firebase configuration found in project. Can't start Firebase.");
    ServiceLog().Info("[KILN][REMOTE] Fetching remote tasks.");
    if (!_firInstance) {
        Finish();
        _mode = RemoteConfigMode::Local;
        return;
    }
    const bool sandbox = IsSandbox();
    Sdk::ConfigSettings settings;
    settings.fetchTimeoutMs = FetchTimeoutMs;
    settings.minimumFetchIntervalMs = sandbox ? 0 : ProductionFetchIntervalMs;
    _firInstance->SetConfigSettings(
        settings, [](const Sdk::TaskResult&) { ServiceLog().Info("[KILN][REMOTE] New configs are set."); });
    _firInstance->SetDefaults(
        _defaults, [](const Sdk::TaskResult&) { ServiceLog().Info("[KILN][REMOTE] Defaults are set."); });
    // This interval is in seconds while the settings above take milliseconds: 1,800,000 / 1000
    // gives 1800 s, half an hour. In the sandbox both are 0.
    _firInstance->Fetch(sandbox ? 0.0 : ProductionFetchIntervalMs / 1000.0,
                        [this](const Sdk::TaskResult& fetch) { OnFetched(fetch); });
}

void RemoteConfigManager::OnFetched(const Sdk::TaskResult& fetch) {
    auto& engine = engine::Engine::Current();
    if (fetch.ok()) {
        engine::DateTime now = engine.clock().Now();
        now.kind = engine::DateTimeKind::Local;
        engine.prefs().SetString(LastFetchDateKey,
                                 std::to_string(now.ToBinary(engine.clock().UtcOffsetHours())));
    } else {
        ServiceLog().Error("[KILN][REMOTE] Fetch task faulted with: {0}", fetch.error);
    }
    // Kept as a bool copy because the fetch result is a reference that may not outlive this
    // callback.
    const bool fetched = fetch.ok();
    // Runs after a failed fetch too, since values fetched earlier may still be waiting for
    // activation.
    _firInstance->Activate(
        [this, fetched](const Sdk::TaskResult& activation) { OnActivated(activation, fetched); });
}

void RemoteConfigManager::OnActivated(const Sdk::TaskResult& activation, bool fetched) {
    if (activation.ok()) {
        // Mode and keys are set before ReportFetch, whose GetString calls reach the remote values
        // only with both in place.
        _mode = RemoteConfigMode::Remote;
        _firKeys = _firInstance->Keys();
        _warned.clear();
        if (fetched)
            ReportFetch();
        else
            ServiceLog().Info(
                "[KILN][REMOTE] Failed to fetch new configs, but activated the most up to date values");
    } else if (fetched) {
        ServiceLog().Error("[KILN][REMOTE] Activate task faulted with: {0}", activation.error);
    }
    // Runs after a failed activation as well, so start-up ends either way; the mode then stays as
    // it was.
    Finish();
}

void RemoteConfigManager::Finish() {
    if (_isInitialized) return;
    // Set before the event so that listeners see IsInitalized() true and a nested call stops at
    // the guard.
    _isInitialized = true;
    _initialized.Invoke();
    FinalizeInit();
}

void RemoteConfigManager::ReportFetch() {
    auto& engine = engine::Engine::Current();
    const std::optional<std::int64_t> packed = ParsePacked(engine.prefs().GetString(LastFetchDateKey, ""));
    if (packed) {
        const double offset = engine.clock().UtcOffsetHours();
        const engine::DateTime last = engine::DateTime::FromBinary(*packed, offset);
        const auto days =
            static_cast<std::int64_t>(std::floor(engine.clock().Now().SecondsSince(last) / 86'400.0));
        SetUserProperty("last_rc_fetch", std::to_string(days));
        ServiceLog().Info("[KILN][REMOTE] Set Firebase user property for Remote Config Fetch with: {0}",
                          days);
    } else {
        SetUserProperty("last_rc_fetch", "never");
        ServiceLog().Info("[KILN][REMOTE] Set Firebase user property for Remote Config Fetch with: never");
    }
    // Read through the normal lookup, so when the remote values lack these keys the authored asset
    // can supply them.
    const std::string name = GetString("FIRName", "");
    const std::string variant = GetString("FIRVariant", "");
    if (name.empty()) return;
    SetUserProperty("exp_name", name);
    SetUserProperty("exp_variant", variant);
    // The event goes out once per experiment name: for "shop" the flag is "fir-exp-shop". The
    // variant isn't part of it, so a changed variant updates exp_variant but logs no second event.
    const std::string reportedKey = ExperimentReportedKeyPrefix + name;
    if (engine.prefs().HasKey(reportedKey)) return;
    engine.prefs().SetInt(reportedKey, 1);
    Kiln::Core::KilnCore::AnalyticsManager().LogEvent(Analytics::KilnAnalyticsEvent(
        "included_in_test", 0.0f, {{"testName", name}, {"variantName", variant}}));
}

// Looks at key names alone, not at type or mode, so a true here doesn't mean that a getter will
// find a value of its type.
bool RemoteConfigManager::HasKey(const std::string& key) {
    return _localVariables.count(key) > 0 || (_firKeys && _firKeys->count(key) > 0);
}

// The type has to match exactly: a variable authored as Int with text "5" isn't found by GetFloat,
// which then returns the caller's default.
const RemoteVariable* RemoteConfigManager::LocalVariable(const std::string& key,
                                                         RemoteVariableType type) const {
    auto it = _localVariables.find(key);
    return it != _localVariables.end() && it->second.Type == type ? &it->second : nullptr;
}

// An empty result sends the getter on to the local variables. That happens outside Remote mode and
// for keys absent from _firKeys, the set taken at activation.
std::optional<Sdk::ConfigValue> RemoteConfigManager::RemoteValue(const std::string& key) const {
    if (_mode != RemoteConfigMode::Remote || !_firInstance || !_firKeys || !_firKeys->count(key))
        return std::nullopt;
    return _firInstance->GetValue(key);
}

void RemoteConfigManager::WarnUnreadable(const std::string& key, const char* typeName) {
    // insert reports false for a pair already present; the newline keeps key and type name apart
    // in the joined text.
    if (!_warned.insert(key + '\n' + typeName).second) return;
    ServiceLog().Warning("[KILN][REMOTE]" + key + " can not be parsed into '" + typeName +
                         "'. Returning the default value.");
}

bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) {
    if (_mode == RemoteConfigMode::DefaultParameter) return defaultValue;
    if (auto remote = RemoteValue(key)) {
        if (auto value = remote->AsBool()) return *value;
        // A remote value that exists but can't be read gives the caller's default, not the
        // authored variable; GetInt and GetFloat do the same.
        WarnUnreadable(key, "bool");
        return defaultValue;
    }
    const RemoteVariable* local = LocalVariable(key, RemoteVariableType::Bool);
    return local ? local->BooleanValue : defaultValue;
}

int RemoteConfigManager::GetInt(const std::string& key, int defaultValue) {
    if (_mode == RemoteConfigMode::DefaultParameter) return defaultValue;
    if (auto remote = RemoteValue(key)) {
        // A value outside 32 bits would wrap into a different number: it counts as unreadable.
        auto value = remote->AsLong();
        // For example 2147483648, one above the int maximum, is refused and gives the default.
        if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
            return static_cast<int>(*value);
        WarnUnreadable(key, "int");
        return defaultValue;
    }
    const RemoteVariable* local = LocalVariable(key, RemoteVariableType::Int);
    return local ? local->IntegerValue : defaultValue;
}

float RemoteConfigManager::GetFloat(const std::string& key, float defaultValue) {
    if (_mode == RemoteConfigMode::DefaultParameter) return defaultValue;
    if (auto remote = RemoteValue(key)) {
        // Past the float range the narrowed value would be infinite.
        auto value = remote->AsDouble();
        // 1e39 is a finite double but has no finite float, so it is refused; NaN fails the same
        // test.
        if (value && std::isfinite(static_cast<float>(*value))) return static_cast<float>(*value);
        WarnUnreadable(key, "float");
        return defaultValue;
    }
    const RemoteVariable* local = LocalVariable(key, RemoteVariableType::Float);
    return local ? local->FloatValue : defaultValue;
}

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) {
    if (_mode == RemoteConfigMode::DefaultParameter) return defaultValue;
    if (auto remote = RemoteValue(key)) return remote->AsString();
    const RemoteVariable* local = LocalVariable(key, RemoteVariableType::String);
    return local ? local->StringValue : defaultValue;
}

} // namespace Kiln::RemoteConfig
