// The last good remote document as the preference store keeps it (the input: the stored time, a newline,
// the stored document; the first byte's lowest bit stores it for another address). Nothing escapes; a
// stored document within the document limits, kept for this address and young, answers a fetch without a
// request; one that fails the limits or the time is dropped whole with one warning; one kept for another
// address is never read.
#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "fuzz/fuzz_support.h"
#include "services/sdk/main_thread_queue.h"
#include "services/sdk/remote_config/document_remote_config_service.h"

namespace fuzz {

namespace {

using Kiln::Sdk::DocumentRemoteConfigService;

constexpr Kiln::Sdk::ConfigDocumentLimits kStoredLimits{4096, 256, 64};
constexpr const char* kAddress = "https://config.example/crateworks.json";

// The configuration address, which never answers: a fetch that asks it fails.
class UnreachableAddress final : public Kiln::Sdk::IConfigDocumentSource {
public:
    explicit UnreachableAddress(bool& asked) : _asked(asked) {}
    std::string Name() const override { return kAddress; }
    void Begin(std::int64_t) override { _asked = true; }
    std::optional<Kiln::Sdk::SourceResult> Poll() override {
        return Kiln::Sdk::SourceResult{Kiln::Sdk::SourceResult::Kind::Failed,
                                       std::string(kAddress) + ": offline"};
    }

private:
    bool& _asked;
};

std::optional<std::int64_t> Ticks(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

int CheckRemoteCache(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Engine& engine = FuzzEngine();
    const bool otherAddress = data[0] % 2 == 1;
    const std::string_view rest = Text(data + 1, size - 1);
    const std::size_t newline = rest.find('\n');
    const std::string_view time = rest.substr(0, newline);
    const std::string_view document = newline == std::string_view::npos ? "" : rest.substr(newline + 1);

    engine::PreferenceStore& prefs = engine.prefs();
    prefs.DeleteAll();
    prefs.SetString(DocumentRemoteConfigService::CacheKey, std::string(document));
    prefs.SetString(DocumentRemoteConfigService::CacheSourceKey,
                    otherAddress ? "https://elsewhere.example" : kAddress);
    prefs.SetString(DocumentRemoteConfigService::CacheTimeKey, std::string(time));
    const std::int64_t now = engine.clock().UtcNow().ticks;
    const Kiln::Sdk::ConfigDocument expected =
        Kiln::Sdk::ParseConfigDocument(document, DocumentRemoteConfigService::CacheKey, kStoredLimits);
    const std::optional<std::int64_t> fetchedAt = Ticks(time);
    const bool usable = !otherAddress && expected.ok() && fetchedAt;
    const bool young =
        usable && *fetchedAt <= now && *fetchedAt > now - 3600 * engine::DateTime::TicksPerSecond;

    try {
        engine::LogCapture log(engine.log());
        Kiln::Sdk::MainThreadQueue queue;
        DocumentRemoteConfigService service(queue, kStoredLimits);
        bool asked = false;
        service.AddSource(std::make_unique<UnreachableAddress>(asked), true);
        const auto warnings =
            std::count_if(log.lines().begin(), log.lines().end(), [](const engine::LogLine& line) {
                return line.level == engine::LogLevel::Warning;
            });
        Require(otherAddress || usable ? warnings == 0 : warnings == 1,
                "a stored document that can't be used is dropped with one warning", rest);
        Require(usable || otherAddress || !prefs.HasKey(DocumentRemoteConfigService::CacheKey),
                "a dropped document leaves the store", rest);
        Require(!otherAddress || prefs.GetString(DocumentRemoteConfigService::CacheKey) == document,
                "another address's document is left alone", rest);

        service.Fetch(3600.0, nullptr);
        service.Poll();
        service.Activate(nullptr);
        queue.Drain();
        Require(asked == !young, "only a young stored document answers without a request", rest);
        for (const auto& [key, value] : expected.values) {
            const auto got = service.GetValue(key);
            Require(usable ? got && got->AsString() == value : !got,
                    "a usable stored document's values are in force, and only those", rest);
        }
        Require(service.Keys().size() == (usable ? expected.values.size() : 0),
                "no value comes from elsewhere", rest);
    } catch (const std::exception& error) {
        Require(false, std::string("reading the stored document lets no exception out: ") + error.what(),
                rest);
    }
    return 0;
}

} // namespace fuzz
