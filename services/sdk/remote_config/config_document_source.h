#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Kiln::Sdk {

struct SourceResult {
    enum class Kind { Body, Absent, Failed };
    Kind kind = Kind::Absent;
    std::string text; // the body, or why it failed
};

// Where fetched configuration documents come from: the configuration URL, the designers' override file.
class IConfigDocumentSource {
public:
    virtual ~IConfigDocumentSource() = default;
    // Names the source in messages.
    virtual std::string Name() const = 0;
    // What a stored copy of the source's document is kept under; another identity never reads it.
    virtual std::string CacheIdentity() const { return Name(); }
    virtual void Begin(std::int64_t timeoutMs) = 0;
    // Empty while the fetch runs; the result once, on the main thread.
    virtual std::optional<SourceResult> Poll() = 0;
};

} // namespace Kiln::Sdk
