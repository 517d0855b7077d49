#include "services/sdk/remote_config/file_document_source.h"

#include <fstream>
#include <sstream>

namespace Kiln::Sdk {

void FileDocumentSource::Begin(std::int64_t) {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) {
        _result = SourceResult{SourceResult::Kind::Absent, {}};
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(_file, ec);
    if (!ec && size > _maxBytes) {
        _result = SourceResult{SourceResult::Kind::Failed,
                               _file.string() + ": the file holds " + std::to_string(size) +
                                   " bytes, more than the limit of " + std::to_string(_maxBytes)};
        return;
    }
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        _result = SourceResult{SourceResult::Kind::Failed, _file.string() + ": could not be read"};
        return;
    }
    _result = SourceResult{SourceResult::Kind::Body, std::move(text).str()};
}

} // namespace Kiln::Sdk
