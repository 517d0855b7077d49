/*
 * Brings up an engine and the service layer on one data folder, steps them in real time until two
 * modules are up or the wait runs out, then prints module states, the remote values and where they
 * came from. The constructor only ties the options to members, so the command line has to be
 * parsed before Run reads them. Findings go to `out` and complaints to `err`. A folder that can't
 * be made ends the run early; after that, only an unanswered configuration address changes the
 * exit status.
 */
#include "app/services_command.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/exit_codes.h"
#include "app/sim/temporary_folder.h"
#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/platform/data_dir.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/time/clock.h"
#include "services/core/remote_config/remote_keys.h"
#include "services/root/desktop_sdk_host.h"
#include "services/root/service_root.h"
#include "services/sdk/firebase/remote_config_service.h"
#include "services/sdk/remote_config/url_credentials.h"

namespace {

using Service = Kiln::Sdk::DocumentRemoteConfigService;

// Asks the manager through the getter that matches the key's declared type. The default goes
// through ConfigValue to become a number or flag, and one that doesn't convert falls back to 0 or
// false.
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
    // Reached only for a type outside the four cases.
    return "";
}

// Where the values in force came from, as the last activation left the sources.
struct ValuesReport {
    std::string origin; // "remote", "cached" or "defaults", and the override file when it gave values
    std::optional<Service::SourceState> address;
};

// A null service counts as having no sources and so reports "defaults". A fetched address plus an
// override file x reads "remote and the override file x".
ValuesReport ReportValues(const Service* service) {
    ValuesReport report;
    std::vector<std::string> parts;
    for (const Service::SourceState& source :
         service ? service->ActivatedSources() : std::vector<Service::SourceState>{}) {
        if (source.cached) {
            // Kept even when its origin is None, because Run still needs the error it carries.
            report.address = source;
            if (source.origin == Service::ValuesOrigin::Fetched) parts.push_back("remote");
            if (source.origin == Service::ValuesOrigin::Stored) parts.push_back("cached");
        } else if (source.origin != Service::ValuesOrigin::None) {
            parts.push_back("the override file " + source.name);
        }
    }
    // The defaults are named first whenever the address gave no values, even if an override file
    // did: "defaults and the override file x".
    if (parts.empty() || !report.address || report.address->origin == Service::ValuesOrigin::None)
        parts.insert(parts.begin(), "defaults");
    for (std::size_t i = 0; i < parts.size(); ++i)
        report.origin += (i ? " and " : "") + parts[i];
    return report;
}

} // namespace

ServicesCommand::ServicesCommand(CLI::App& app) {
    // The options write straight into this object's members, so it must stay at the same place in
    // memory until parsing is over.
    _command =
        app.add_subcommand("services", "Start the service layer headless (on a throw-away data folder "
                                       "unless --data-dir) and print the remote values and their source");
    _command->add_option("--config-url", _configUrl,
                         "Address of the remote configuration document (default: $CRATEWORKS_CONFIG_URL); "
                         "exit 3 when nothing could be fetched from it");
    _command
        ->add_option("--seconds", _seconds,
                     "Longest wait for the modules, in real seconds; the configuration fetch gets as long")
        ->check(CLI::Range(0.1, 300.0));
}

int ServicesCommand::Run(const std::optional<std::string>& dataDir) const {
    return Run(dataDir, std::cout, std::cerr);
}

int ServicesCommand::Run(const std::optional<std::string>& dataDir, std::ostream& out,
                         std::ostream& err) const {
    // A check never counts a session or writes events into the player's own folder unless it is named.
    std::optional<TemporaryFolder> scratch;
    std::filesystem::path folder;
    if (dataDir) {
        folder = engine::DataDirectory(dataDir);
    } else {
        // `scratch` is declared ahead of the engine and therefore destroyed after it, so the
        // folder outlasts the preference store opened inside it.
        scratch.emplace("crateworks-services");
        if (!scratch->ok()) {
            err << "services: no temporary folder could be made for the run's data\n";
            return exit_code::Failed;
        }
        folder = scratch->path();
    }
    engine::Engine::Options options;
    options.prefs = engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(folder));
    options.clock = std::make_unique<engine::SystemClock>(); // a real start, on the machine's clock
    engine::Engine engine(std::move(options));

    std::string problem;
    Kiln::Core::ServiceSettings settings = Kiln::Core::ServiceSettingsFor(folder, problem);
    // A settings problem is reported, but the run carries on with the settings returned.
    if (!problem.empty()) err << problem << '\n';
    if (_configUrl) settings.remoteConfigUrl = *_configUrl;
    // The smaller of the two, so the fetch can't outlast the wait: with a 10 s wait, a 30 s
    // timeout becomes 10 and a 5 s one stays 5.
    settings.remoteConfigTimeoutSeconds = std::min(settings.remoteConfigTimeoutSeconds, _seconds);
    Kiln::Core::KilnCore* core = Kiln::Core::StartServiceRoot(settings);

    using Key = Kiln::Core::KilnModuleKey;
    // A little past the fetch's own deadline, so a fetch given up is reported as such.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_seconds + 0.5);
    // A module that isn't registered counts as started; otherwise the loop would sit until the
    // deadline for something that can't finish.
    const auto started = [&](Key key) { return core->IsModuleFinalized(key) || !core->Modules().Find(key); };
    while (std::chrono::steady_clock::now() < deadline &&
           !(started(Key::RemoteConfigManager) && started(Key::AdManager))) {
        // Each step advances the engine by 1/60 s and the sleep takes about as long, so engine
        // time roughly keeps pace with the real time a fetch needs.
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    for (int frame = 0; frame < 10; ++frame) // let the providers notice their services
        engine.Step(1.0 / 60.0);

    // The list is longer than the two modules waited for, so the others may still read "not
    // finished" after a normal start.
    for (Key key :
         {Key::ConsentInitializer, Key::FirebaseWrapper, Key::RemoteConfigManager, Key::AdManager,
          Key::AnalyticsManager, Key::AppsFlyerWrapper, Key::FacebookWrapper, Key::GameAnalyticsWrapper})
        out << Kiln::Core::ToString(key) << ": "
            << (core->IsModuleFinalized(key) ? "finished"
                : core->Modules().Find(key)  ? "not finished"
                                             : "not in this build")
            << '\n';
    auto& remote = Kiln::Core::KilnCore::RemoteConfigManager();
    auto* host = engine.FindObjectOfType<Kiln::Core::DesktopSdkHost>();
    // Without a host there is no service to ask, and the report falls back to "defaults".
    const ValuesReport values = ReportValues(host ? host->remoteConfig() : nullptr);
    out << "remote configuration: " << Kiln::RemoteConfig::ToString(remote.GetMode()) << '\n';
    out << "values from: " << values.origin << '\n';
    for (const auto& key : Kiln::RemoteConfig::KnownRemoteKeys)
        out << "  " << key.key << " = " << Read(remote, key) << '\n';
    if (scratch)
        out << "events: not kept (a throw-away data folder; --data-dir keeps them)\n";
    else
        out << "events: " << settings.AnalyticsFolder().string() << " (crateworks events)\n";

    int status = exit_code::Ok;
    // The address may come from the option or from the settings. With neither, the status stays Ok
    // whatever the modules did.
    if (!settings.remoteConfigUrl.empty()) {
        // Messages use this form, so a user name or password in the address isn't printed.
        const std::string address = Kiln::Sdk::WithoutCredentials(settings.remoteConfigUrl);
        // Values in force aren't enough: a stored copy whose source carries an error still counts
        // as unanswered.
        const bool answered = values.address && values.address->error.empty() &&
                              values.address->origin != Service::ValuesOrigin::None;
        if (!answered) {
            std::string why = "no answer within " + engine::FormatInvariant(_seconds) + " s";
            if (values.address && !values.address->error.empty()) {
                why = values.address->error;
                // The message below already names the address, so a leading "address: " is cut
                // from the error; the 2 covers the colon and the space.
                if (why.rfind(address + ": ", 0) == 0) why.erase(0, address.size() + 2);
            }
            err << "services: nothing was fetched from " << address << " (" << why
                << "); the values above are " << values.origin << '\n';
            status = exit_code::BadInput;
        }
    }
    // Quit goes out before the save, so preferences set by a quit handler are written too.
    engine.SendApplicationQuit();
    engine.prefs().Save();
    return status;
}
