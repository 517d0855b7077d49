#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "services/sdk/firebase/remote_config_service.h"
#include "services/sdk/main_thread_queue.h"
#include "services/sdk/remote_config/config_document.h"
#include "services/sdk/remote_config/config_document_source.h"

namespace Kiln::Sdk {

// The remote configuration service's desktop stand-in: a fetch reads every source (the configuration
// URL, then the designers' override file, whose values win) and checks each document whole. A source
// that fails keeps its last good values and makes the fetch report the failure; activation puts the
// last good values of every source in force over the defaults. A cached source keeps its last good
// document in the preference store, with the source it came from and when, so those values outlive the
// run, and a fetch from the same source younger than the cache expiration is answered from it without a
// request. The stored document is read back under the same limits as a fetched one. Values are data only:
// they are handed out as text and never name a file, a query or a command here.
class DocumentRemoteConfigService final : public IRemoteConfigService {
public:
    DocumentRemoteConfigService(MainThreadQueue& queue, ConfigDocumentLimits limits);
    static constexpr const char* CacheKey = "remote-config-cached-document";      // the document's text
    static constexpr const char* CacheSourceKey = "remote-config-cached-source";  // CacheIdentity()
    static constexpr const char* CacheTimeKey = "remote-config-cached-utc-ticks"; // when it was fetched

    // Sources in rising precedence. At most one source is `cached`.
    void AddSource(std::unique_ptr<IConfigDocumentSource> source, bool cached = false);
    // The longest a fetch may take whatever the settings ask, in milliseconds.
    void SetTimeoutCapMs(std::int64_t cap) { _timeoutCapMs = cap; }

    void SetConfigSettings(const ConfigSettings& settings, TaskCallback onDone) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults, TaskCallback onDone) override;
    void Fetch(double cacheExpirationSeconds, TaskCallback onDone) override;
    void Activate(TaskCallback onDone) override;
    std::set<std::string> Keys() const override;
    std::optional<ConfigValue> GetValue(const std::string& key) const override;

    // Picks up finished source reads; called once per frame on the main thread.
    void Poll();
    bool fetching() const { return _fetch.has_value(); }

    // Where the values a source has in force come from: none, this run's fetch, or the stored document.
    enum class ValuesOrigin { None, Fetched, Stored };
    struct SourceState {
        std::string name;
        bool cached = false; // kept in the preference store: the configuration address
        ValuesOrigin origin = ValuesOrigin::None;
        std::string error; // why the last fetch of this source failed; empty when it did not
    };
    // Every source as the last activation found it, in rising precedence; empty before one.
    const std::vector<SourceState>& ActivatedSources() const { return _activated; }

private:
    struct Source {
        std::unique_ptr<IConfigDocumentSource> source;
        std::optional<std::map<std::string, std::string>> lastGood;
        bool done = false;
        bool cached = false;
        std::int64_t fetchedUtcTicks = 0; // when a cached source's document was fetched
        ValuesOrigin origin = ValuesOrigin::None;
        std::string error;
    };
    void LoadCache(Source& source);
    void StoreCache(const Source& source, const std::string& text);
    struct PendingFetch {
        TaskCallback onDone;
        std::vector<std::string> errors;
    };

    MainThreadQueue& _queue;
    ConfigDocumentLimits _limits;
    ConfigSettings _settings;
    std::int64_t _timeoutCapMs = 60'000;
    std::vector<Source> _sources;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _active;
    std::optional<PendingFetch> _fetch;
    std::vector<SourceState> _activated;
};

} // namespace Kiln::Sdk
