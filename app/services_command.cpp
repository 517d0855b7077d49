#include "app/services_command.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/platform/data_dir.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/time/clock.h"
#include "services/core/remote_config/remote_keys.h"
#include "services/root/service_root.h"
#include "services/sdk/firebase/remote_config_service.h"

namespace {

std::string Read(Kiln::RemoteConfig::IRemoteConfigManager& remote,
                 const Kiln::RemoteConfig::KnownRemoteKey& key) {
    using Kiln::RemoteConfig::RemoteVariableType;
    const Kiln::Sdk::ConfigValue fallback(key.defaultValue);
    switch (key.type) {
    case RemoteVariableType::Int:
        return std::to_string(remote.GetInt(key.key, static_cast<int>(fallback.AsLong().value_or(0))));
    case RemoteVariableType::Float:
        return engine::FormatInvariant(
            remote.GetFloat(key.key, static_cast<float>(fallback.AsDouble().value_or(0))));
    case RemoteVariableType::Bool:
        return remote.GetBool(key.key, fallback.AsBool().value_or(false)) ? "true" : "false";
    case RemoteVariableType::String:
        return "\"" + remote.GetString(key.key, key.defaultValue) + "\"";
    }
    return "";
}

} // namespace

ServicesCommand::ServicesCommand(CLI::App& app) {
    _command = app.add_subcommand("services", "Start the service layer headless and print the remote values");
    _command->add_option("--config-url", _configUrl,
                         "Address of the remote configuration document (default: $CRATEWORKS_CONFIG_URL)");
    _command->add_option("--seconds", _seconds, "Longest wait for the modules, in real seconds")
        ->check(CLI::Range(0.1, 300.0));
}

int ServicesCommand::Run(const std::optional<std::string>& dataDir) const {
    const auto folder = engine::DataDirectory(dataDir);
    engine::Engine::Options options;
    options.prefs = engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(folder));
    options.clock = std::make_unique<engine::SystemClock>(); // a real start, on the machine's clock
    engine::Engine engine(std::move(options));

    std::string problem;
    Kiln::Core::ServiceSettings settings = Kiln::Core::ServiceSettingsFor(folder, problem);
    if (!problem.empty()) std::cerr << problem << '\n';
    if (_configUrl) settings.remoteConfigUrl = *_configUrl;
    Kiln::Core::KilnCore* core = Kiln::Core::StartServiceRoot(settings);

    using Key = Kiln::Core::KilnModuleKey;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_seconds);
    const auto started = [&](Key key) { return core->IsModuleFinalized(key) || !core->Modules().Find(key); };
    while (std::chrono::steady_clock::now() < deadline &&
           !(started(Key::RemoteConfigManager) && started(Key::AdManager))) {
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    for (int frame = 0; frame < 10; ++frame) // let the providers notice their services
        engine.Step(1.0 / 60.0);

    for (Key key :
         {Key::ConsentInitializer, Key::FirebaseWrapper, Key::RemoteConfigManager, Key::AdManager,
          Key::AnalyticsManager, Key::AppsFlyerWrapper, Key::FacebookWrapper, Key::GameAnalyticsWrapper})
        std::cout << Kiln::Core::ToString(key) << ": "
                  << (core->IsModuleFinalized(key) ? "finished"
                      : core->Modules().Find(key)  ? "not finished"
                                                   : "not in this build")
                  << '\n';
    auto& remote = Kiln::Core::KilnCore::RemoteConfigManager();
    std::cout << "remote configuration: " << Kiln::RemoteConfig::ToString(remote.GetMode()) << '\n';
    for (const auto& key : Kiln::RemoteConfig::KnownRemoteKeys)
        std::cout << "  " << key.key << " = " << Read(remote, key) << '\n';
    std::cout << "events: " << settings.AnalyticsFolder().string() << " (crateworks events)\n";
    engine.SendApplicationQuit();
    engine.prefs().Save();
    return 0;
}
