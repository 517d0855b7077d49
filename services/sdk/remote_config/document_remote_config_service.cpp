#include "services/sdk/remote_config/document_remote_config_service.h"

#include <algorithm>

namespace Kiln::Sdk {

DocumentRemoteConfigService::DocumentRemoteConfigService(MainThreadQueue& queue, ConfigDocumentLimits limits)
    : _queue(queue), _limits(limits) {}

void DocumentRemoteConfigService::AddSource(std::unique_ptr<IConfigDocumentSource> source) {
    _sources.push_back(Source{std::move(source), std::nullopt, false});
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

void DocumentRemoteConfigService::Fetch(double, TaskCallback onDone) {
    if (_fetch) {
        // One fetch at a time: a second one joins nothing and says so.
        if (onDone) _queue.Post([onDone] { onDone(TaskResult::Fault("a fetch is already running")); });
        return;
    }
    _fetch = PendingFetch{std::move(onDone), {}};
    for (Source& source : _sources) {
        source.done = false;
        source.source->Begin(std::min(_settings.fetchTimeoutMs, _timeoutCapMs));
    }
    Poll();
}

void DocumentRemoteConfigService::Poll() {
    if (!_fetch) return;
    bool allDone = true;
    for (Source& source : _sources) {
        if (source.done) continue;
        std::optional<SourceResult> result = source.source->Poll();
        if (!result) {
            allDone = false;
            continue;
        }
        source.done = true;
        if (result->kind == SourceResult::Kind::Failed) {
            _fetch->errors.push_back(result->text);
        } else if (result->kind == SourceResult::Kind::Body) {
            ConfigDocument document = ParseConfigDocument(result->text, source.source->Name(), _limits);
            if (document.ok())
                source.lastGood = std::move(document.values);
            else
                _fetch->errors.push_back(document.error);
        } else {
            source.lastGood.reset(); // the file was taken away: its values go with it
        }
    }
    if (!allDone) return;
    PendingFetch fetch = std::move(*_fetch);
    _fetch.reset();
    std::string errors;
    for (const std::string& error : fetch.errors)
        errors += (errors.empty() ? "" : "; ") + error;
    if (fetch.onDone) {
        TaskResult result = errors.empty() ? TaskResult::Done() : TaskResult::Fault(errors);
        _queue.Post([onDone = std::move(fetch.onDone), result] { onDone(result); });
    }
}

void DocumentRemoteConfigService::Activate(TaskCallback onDone) {
    _active.clear();
    for (const Source& source : _sources)
        if (source.lastGood)
            for (const auto& [key, value] : *source.lastGood)
                _active[key] = value;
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
    if (auto it = _active.find(key); it != _active.end()) return ConfigValue(it->second);
    if (auto it = _defaults.find(key); it != _defaults.end()) return ConfigValue(it->second);
    return std::nullopt;
}

} // namespace Kiln::Sdk
