/*
 * Runs a configuration fetch over several sources and keeps three layers apart: the defaults, each
 * source's last good values, and the active map. Fetch starts the sources and Poll collects their
 * answers, both touching only per-source state; new values reach GetValue once Activate merges
 * them. A cached source can also get its values from the preference store when it is added. The
 * optional _fetch marks a running fetch and holds its callback and errors. Completion callbacks
 * are posted to the queue, not called in place.
 */
#include "services/sdk/remote_config/document_remote_config_service.h"

#include <algorithm>

#include "engine/core/charconv.h"
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"

namespace Kiln::Sdk {

DocumentRemoteConfigService::DocumentRemoteConfigService(MainThreadQueue& queue, ConfigDocumentLimits limits)
    : _queue(queue), _limits(limits) {}

void DocumentRemoteConfigService::AddSource(std::unique_ptr<IConfigDocumentSource> source, bool cached) {
    Source entry;
    entry.source = std::move(source);
    entry.cached = cached;
    // Loading here lets Activate put the stored values in force even when no fetch has succeeded
    // in this run.
    if (cached) LoadCache(entry);
    _sources.push_back(std::move(entry));
}

namespace {

// Takes a whole decimal number or nothing: "120" gives 120, while "120x" stops before the end and
// an out-of-range number sets the error, so both give nullopt.
std::optional<std::int64_t> ParseTicks(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace

void DocumentRemoteConfigService::LoadCache(Source& source) {
    auto& engine = engine::Engine::Current();
    auto& prefs = engine.prefs();
    if (!prefs.HasKey(CacheKey)) return;
    // Kept for one address: a start with another one fetches afresh and never reads this document.
    if (prefs.GetString(CacheSourceKey, "") != source.source->CacheIdentity()) return;
    // The store may have been edited by hand: the same bounds as any fetched document.
    ConfigDocument document = ParseConfigDocument(prefs.GetString(CacheKey, ""), CacheKey, _limits);
    const std::optional<std::int64_t> fetchedAt = ParseTicks(prefs.GetString(CacheTimeKey, ""));
    // Text and time must both be usable, since Fetch judges the age by the time. The three keys
    // are deleted together so no partial entry stays behind.
    if (!document.ok() || !fetchedAt) {
        engine.log().Warning("[KILN][REMOTE] {0}; the stored configuration is dropped.",
                             document.ok() ? std::string(CacheTimeKey) + ": not a time" : document.error);
        for (const char* key : {CacheKey, CacheSourceKey, CacheTimeKey})
            prefs.DeleteKey(key);
        return;
    }
    source.lastGood = std::move(document.values);
    source.fetchedUtcTicks = *fetchedAt;
    source.origin = ValuesOrigin::Stored;
}

// Keeps the raw text, not the parsed map, so LoadCache can run it through the same parser. The
// caller must set fetchedUtcTicks first, because it is written from the source.
void DocumentRemoteConfigService::StoreCache(const Source& source, const std::string& text) {
    auto& prefs = engine::Engine::Current().prefs();
    prefs.SetString(CacheKey, text);
    prefs.SetString(CacheSourceKey, source.source->CacheIdentity());
    prefs.SetString(CacheTimeKey, std::to_string(source.fetchedUtcTicks));
}

void DocumentRemoteConfigService::SetConfigSettings(const ConfigSettings& settings, TaskCallback onDone) {
    _settings = settings;
    if (onDone) _queue.Post([onDone] { onDone(TaskResult::Done()); });
}

void DocumentRemoteConfigService::SetDefaults(const std::map<std::string, std::string>& defaults,
                                              TaskCallback onDone) {
    _defaults = defaults;
    if (onDone) _queue.Post([onDone] { onDone(TaskResult::Done()); });
}

void DocumentRemoteConfigService::Fetch(double cacheExpirationSeconds, TaskCallback onDone) {
    if (_fetch) {
        // One fetch at a time: a second one joins nothing and says so.
        if (onDone) _queue.Post([onDone] { onDone(TaskResult::Fault("a fetch is already running")); });
        return;
    }
    _fetch = PendingFetch{std::move(onDone), {}};
    const std::int64_t now = engine::Engine::Current().clock().UtcNow().ticks;
    for (Source& source : _sources) {
        // A clock set back never counts as young; a stored time edited far into the past must not
        // overflow the difference (it is simply old).
        std::int64_t elapsed = 0;
        // The comparison is strict: with an expiration of 3600 a document 1800 seconds old is
        // young, and with 0 none is, so a request is made.
        const bool young =
            source.fetchedUtcTicks <= now && !__builtin_sub_overflow(now, source.fetchedUtcTicks, &elapsed) &&
            static_cast<double>(elapsed) / engine::DateTime::TicksPerSecond < cacheExpirationSeconds;
        // A young enough cached document answers without a request.
        source.done = source.cached && source.lastGood && young;
        if (source.done) continue;
        source.error.clear();
        source.source->Begin(std::min(_settings.fetchTimeoutMs, _timeoutCapMs));
    }
    // Sources that finished inside Begin or needed no request are settled now, without waiting for
    // the next frame.
    Poll();
}

void DocumentRemoteConfigService::Poll() {
    if (!_fetch) return;
    bool allDone = true;
    for (Source& source : _sources) {
        // A source hands its result over once, so one that has answered must not be asked again
        // while the others still run.
        if (source.done) continue;
        std::optional<SourceResult> result = source.source->Poll();
        if (!result) {
            allDone = false;
            continue;
        }
        source.done = true;
        if (result->kind == SourceResult::Kind::Failed) {
            source.error = result->text;
            _fetch->errors.push_back(result->text);
        } else if (result->kind == SourceResult::Kind::Body) {
            ConfigDocument document = ParseConfigDocument(result->text, source.source->Name(), _limits);
            // A refused body leaves the source's last good values, its origin and the stored copy
            // as they were.
            if (document.ok()) {
                source.lastGood = std::move(document.values);
                source.origin = ValuesOrigin::Fetched;
                if (source.cached) {
                    source.fetchedUtcTicks = engine::Engine::Current().clock().UtcNow().ticks;
                    StoreCache(source, result->text);
                }
            } else {
                source.error = document.error;
                _fetch->errors.push_back(document.error);
            }
        } else if (!source.cached) {
            // A cached source that answers Absent does not come here: it keeps its values and adds
            // no error.
            source.lastGood.reset(); // the file was taken away: its values go with it
            source.origin = ValuesOrigin::None;
        }
    }
    if (!allDone) return;
    // Moved out and reset before the callback is posted, so the callback finds this fetch ended
    // and can start another.
    PendingFetch fetch = std::move(*_fetch);
    _fetch.reset();
    std::string errors;
    for (const std::string& error : fetch.errors) {
        if (!errors.empty()) errors += "; ";
        errors += error;
    }
    if (fetch.onDone) {
        TaskResult result = errors.empty() ? TaskResult::Done() : TaskResult::Fault(errors);
        _queue.Post([onDone = std::move(fetch.onDone), result] { onDone(result); });
    }
}

void DocumentRemoteConfigService::Activate(TaskCallback onDone) {
    // Rebuilt from nothing, so a key that has left every source falls back to its default. Later
    // sources overwrite earlier ones: {a: 1, b: 2} followed by {b: 3} gives a = 1 and b = 3.
    _active.clear();
    _activated.clear();
    for (const Source& source : _sources) {
        _activated.push_back({source.source->Name(), source.cached, source.origin, source.error});
        if (source.lastGood)
            for (const auto& [key, value] : *source.lastGood)
                _active[key] = value;
    }
    if (onDone) _queue.Post([onDone] { onDone(TaskResult::Done()); });
}

std::set<std::string> DocumentRemoteConfigService::Keys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : _defaults)
        keys.insert(key);
    for (const auto& [key, value] : _active)
        keys.insert(key);
    return keys;
}

std::optional<ConfigValue> DocumentRemoteConfigService::GetValue(const std::string& key) const {
    // An active value hides the default even when its text is empty.
    if (auto it = _active.find(key); it != _active.end()) return ConfigValue(it->second);
    if (auto it = _defaults.find(key); it != _defaults.end()) return ConfigValue(it->second);
    return std::nullopt;
}

} // namespace Kiln::Sdk
