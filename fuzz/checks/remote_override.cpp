// The designers' override file, fetched by the remote configuration's stand-in as the game fetches it:
// nothing escapes; a fetch puts in force exactly the document's values over the defaults, or fails naming
// the file and keeps only the defaults; values stay within the document limits; a file taken away takes
// its values with it.
#include <exception>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "services/sdk/main_thread_queue.h"
#include "services/sdk/remote_config/document_remote_config_service.h"
#include "services/sdk/remote_config/file_document_source.h"

namespace fuzz {

namespace {

using Kiln::Sdk::DocumentRemoteConfigService;

// Small bounds, so that inputs the fuzzer makes reach them.
constexpr Kiln::Sdk::ConfigDocumentLimits kOverrideLimits{4096, 256, 64};
const std::map<std::string, std::string> kOverrideDefaults{{"fuzz-default", "kept"}};

// Fetches and activates; the fetch's result.
Kiln::Sdk::TaskResult FetchAndActivate(DocumentRemoteConfigService& service,
                                       Kiln::Sdk::MainThreadQueue& queue, std::string_view input) {
    std::optional<Kiln::Sdk::TaskResult> fetched;
    service.Fetch(0.0, [&](const Kiln::Sdk::TaskResult& result) { fetched = result; });
    service.Poll();
    queue.Drain();
    Require(fetched.has_value() && !service.fetching(), "a file is fetched at once", input);
    service.Activate(nullptr);
    return *fetched;
}

void RequireOnlyDefaults(const DocumentRemoteConfigService& service, std::string_view input) {
    Require(service.Keys() == std::set<std::string>{"fuzz-default"} &&
                service.GetValue("fuzz-default")->AsString() == "kept",
            "without a document only the defaults are in force", input);
}

} // namespace

int CheckRemoteOverride(const std::uint8_t* data, std::size_t size) {
    FuzzEngine();
    const std::string_view input = Text(data, size);
    const std::filesystem::path file = ScratchFolder() / "remote-override.json";
    std::ofstream(file, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    try {
        Kiln::Sdk::MainThreadQueue queue;
        DocumentRemoteConfigService service(queue, kOverrideLimits);
        service.SetDefaults(kOverrideDefaults, nullptr);
        service.AddSource(std::make_unique<Kiln::Sdk::FileDocumentSource>(file, kOverrideLimits.maxBytes));
        const Kiln::Sdk::TaskResult result = FetchAndActivate(service, queue, input);
        const Kiln::Sdk::ConfigDocument expected =
            Kiln::Sdk::ParseConfigDocument(input, file.string(), kOverrideLimits);
        if (!result.ok()) {
            Require(result.error.starts_with(file.string()), "a refused file is named", input);
            Require(!expected.ok(), "only a bad document is refused", input);
            RequireOnlyDefaults(service, input);
        } else {
            Require(expected.ok() && expected.values.size() <= kOverrideLimits.maxKeys,
                    "a document within bounds is taken", input);
            for (const auto& [key, value] : expected.values) {
                const auto got = service.GetValue(key);
                Require(got && got->AsString() == value && value.size() <= kOverrideLimits.maxValueBytes,
                        "every value of the document is in force, within bounds", input);
                if (got->AsLong())
                    Require(got->AsDouble().has_value(), "a whole number reads as a number", input);
                got->AsBool();
            }
            Require(service.Keys().size() ==
                        expected.values.size() + (expected.values.count("fuzz-default") ? 0 : 1),
                    "the document's keys and the defaults, nothing else", input);
        }
        std::filesystem::remove(file);
        Require(FetchAndActivate(service, queue, input).ok(), "a missing file is no failure", input);
        RequireOnlyDefaults(service, input);
    } catch (const std::exception& error) {
        Require(false, std::string("fetching lets no exception out: ") + error.what(), input);
    }
    return 0;
}

} // namespace fuzz
