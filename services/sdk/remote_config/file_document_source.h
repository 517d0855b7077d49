#pragma once
#include <filesystem>
#include <optional>
#include <utility>

#include "services/sdk/remote_config/config_document_source.h"

namespace Kiln::Sdk {

// A document in a local file; a missing file is no document, not a failure. Only a regular file is read
// (a FIFO, a device or a folder is refused at once), and never more than `maxBytes`.
class FileDocumentSource final : public IConfigDocumentSource {
public:
    FileDocumentSource(std::filesystem::path file, std::size_t maxBytes)
        : _file(std::move(file)), _maxBytes(maxBytes) {}
    std::string Name() const override { return _file.string(); }
    void Begin(std::int64_t timeoutMs) override;
    std::optional<SourceResult> Poll() override { return std::exchange(_result, std::nullopt); }

private:
    SourceResult Read() const;

    std::filesystem::path _file;
    std::size_t _maxBytes;
    std::optional<SourceResult> _result;
};

} // namespace Kiln::Sdk
