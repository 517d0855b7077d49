// The service assets, read by their own loaders (the first byte picks which): a module or provider asset
// (Initializers, AnalyticsProviders, AdProviders), the application's, the attribution's or the remote
// configuration's asset (KilnConfigs). Nothing escapes a loader; a refused asset is logged naming its file
// and leaves nothing behind; what loads holds the authored values.
#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"
#include "services/analytics/attribution/adjust_attrib_configuration.h"
#include "services/core/kiln_app_configuration.h"
#include "services/core/remote_config/remote_config_module.h"
#include "services/core/service_assets.h"
#include "services/root/service_types.h"

namespace fuzz {

namespace {

using engine::json::Json;

// Reads one authored field as the expected value for a loaded configuration. A missing key and an
// explicit null both give the fallback, so "_useConsentFlow": null with the fallback true expects
// true. A value that can't be read as T throws, which CheckServiceAssets reports as a failure: a
// loader must not have accepted such an asset.
template <class T>
T Authored(const Json& asset, const char* key, T otherwise) {
    const auto it = asset.find(key);
    return it == asset.end() || it->is_null() ? otherwise : it->get<T>();
}

// A module's or provider's asset, as the service root makes them: one object per asset of a folder.
void CheckComponentAsset(std::string_view input, const engine::LogCapture& log) {
    // The comma expression runs the registration inside the initializer of a static, so the types
    // are registered once per process however many inputs come through here.
    static const bool registered = (Kiln::Core::RegisterServiceTypes(), true);
    (void)registered;
    // A new parent for each input starts without children, so its child count below is exactly the
    // number of objects this asset produced.
    const ScopedObject parent(engine::GameObject::Create("FuzzServices"));
    const AssetOverride asset("FuzzServices/FuzzAsset", input);
    const std::vector<Kiln::Core::ServiceAsset> made =
        Kiln::Core::InstantiateServiceAssets("FuzzServices", parent->transform(), "[FUZZ]");
    // One asset is overridden in the folder, so the result holds zero or one entries. Comparing it
    // with the child count also catches an object left under the parent by an asset that was
    // refused halfway.
    Require(parent->transform()->childCount() == made.size() && made.size() <= 1,
            "one object per asset made, none for a refused one", input);
    if (made.empty()) {
        Require(LoggedError(log, "FuzzServices/FuzzAsset"), "a refused asset is logged naming its file",
                input);
        return;
    }
    // The asset was accepted, so its text must parse and name a component; if it doesn't, at()
    // throws and the run fails in the caller's catch.
    const std::string type = engine::json::ParseFile(input, "fuzz").at("component").get<std::string>();
    const auto* entry = Kiln::Core::ServiceComponentTypes::Find(type);
    // The authored type is only the lookup key; the name compared is the registry entry's full
    // name. The entry is tested first because Find can come back empty for an unknown type.
    Require(entry && made[0].fullTypeName == entry->fullTypeName && made[0].name == "FuzzAsset",
            "the object is named after the file and carries the type it names", input);
    // Child 0 exists here: made isn't empty, and its size was matched with the child count above.
    engine::GameObject* object = parent->transform()->GetChild(0)->gameObject();
    Require(made[0].component && made[0].component->gameObject() == object, "the component is on the object",
            input);
}

// Loads the asset through its own loader, then parses the same text again and compares field by
// field. The fallbacks given to Authored are the expected defaults: an accepted asset with none of
// these keys must read as environment 0, empty texts, no pre-permission popup and the consent flow
// on.
void CheckAppConfiguration(std::string_view input, const engine::LogCapture& log) {
    using Kiln::Core::KilnAppConfiguration;
    const AssetOverride asset(KilnAppConfiguration::AssetPath, input);
    const std::optional<KilnAppConfiguration> config = KilnAppConfiguration::Load();
    if (!config) {
        Require(LoggedError(log, KilnAppConfiguration::AssetPath),
                "a refused asset is logged naming its file", input);
        return;
    }
    const Json authored = engine::json::ParseFile(input, "fuzz");
    Require(static_cast<int>(config->GetEnvironment()) == Authored(authored, "_environment", 0) &&
                config->IosPrePermissionText() ==
                    Authored(authored, "_iosPrePermissionText", std::string()) &&
                config->ATTPromptText() == Authored(authored, "_aTTPromptText", std::string()) &&
                config->ShowPrePermissionPopup() == Authored(authored, "_showPrePermissionPopup", false) &&
                config->UseConsentFlow() == Authored(authored, "_useConsentFlow", true),
            "the configuration reads as authored", input);
}

// Follows the same pattern as CheckAppConfiguration: a refusal must be logged under the asset's
// path, and an accepted asset is compared with a second parse of its text.
void CheckAttributionConfiguration(std::string_view input, const engine::LogCapture& log) {
    using Kiln::Analytics::AdjustAttribConfiguration;
    const AssetOverride asset(AdjustAttribConfiguration::AssetPath, input);
    const std::optional<AdjustAttribConfiguration> config = AdjustAttribConfiguration::Load("(missing)");
    if (!config) {
        Require(LoggedError(log, AdjustAttribConfiguration::AssetPath),
                "a refused asset is logged naming its file", input);
        return;
    }
    const Json authored = engine::json::ParseFile(input, "fuzz");
    Require(config->AppToken() == Authored(authored, "_appToken", std::string()),
            "the app token reads as authored", input);
    // Missing or null events become an empty array, so the configuration must then hold zero
    // events.
    const Json events = Authored(authored, "_adjustEvents", Json::array());
    Require(config->AdjustEvents().size() == events.size(), "one attribution event per authored entry",
            input);
    // The key's mere presence counts, even with a null value, so an asset that carries one of
    // these must have been refused by the loader before this point.
    for (const char* secret : {"_secretId", "_info1", "_info2", "_info3", "_info4"})
        Require(!authored.contains(secret), "no app secret is taken from content", input);
}

// The remote configuration's asset holds the defaults the module answers with before any fetch.
void CheckRemoteConfiguration(std::string_view input, const engine::LogCapture& log) {
    using Kiln::RemoteConfig::RemoteConfiguration;
    // The override has to be in place before Initialize runs, since the manager is to start from
    // this input.
    const AssetOverride asset(RemoteConfiguration::AssetPath, input);
    const ScopedObject object(engine::GameObject::Create("FuzzRemoteConfig"));
    auto* manager = object->AddComponent<Kiln::RemoteConfig::RemoteConfigManager>();
    manager->Initialize();
    // A second, direct reading of the input gives the expected outcome: whether the asset is
    // refused and, if not, which variables it declares.
    RemoteConfiguration authored;
    try {
        authored.FromJson(engine::json::ParseFile(input, "fuzz"), "fuzz");
    } catch (const engine::json::JsonError&) {
        Require(LoggedError(log, RemoteConfiguration::AssetPath), "a refused asset is logged naming its file",
                input);
        // The key is asked with 7 and must answer 7, so nothing from the refused asset may have
        // taken its place.
        Require(manager->GetInt("fuzz-key", 7) == 7, "a refused asset answers with the caller's default",
                input);
    }
    // A variable may be absent from the manager only if an error names it. The quotes belong to
    // the text looked for, so an error about 'speedup' doesn't excuse a missing 'speed'.
    for (const Kiln::RemoteConfig::RemoteVariable& variable : authored.Variables)
        Require(manager->HasKey(variable.Key) || LoggedError(log, "'" + variable.Key + "'"),
                "every authored variable answers, or is logged by name", input);
}

} // namespace

// The first byte modulo 4 picks the loader and the remaining bytes are the asset; a first byte of
// 6 gives 2, the attribution asset. An empty input has no byte to pick with and is passed over.
int CheckServiceAssets(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Engine& engine = FuzzEngine();
    const std::string_view input = Text(data + 1, size - 1);
    // Capturing starts before a loader runs, so that the errors it logs are there for the checks
    // to find.
    engine::LogCapture log(engine.log());
    try {
        switch (data[0] % 4) {
        case 0:
            CheckComponentAsset(input, log);
            break;
        case 1:
            CheckAppConfiguration(input, log);
            break;
        case 2:
            CheckAttributionConfiguration(input, log);
            break;
        default:
            CheckRemoteConfiguration(input, log);
            break;
        }
    } catch (const std::exception& error) {
        // The try also covers the checks' own second parse and field reads, so an asset that loads
        // but can't be read again as authored fails here as well.
        Require(false, std::string("loading lets no exception out: ") + error.what(), input);
    }
    return 0;
}

} // namespace fuzz
