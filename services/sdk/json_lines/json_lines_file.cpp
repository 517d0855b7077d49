/*
 * Keeps a log file that is fed from a memory buffer. Flush drives everything: it opens the file on
 * first use, rotates when the pending bytes would pass the limit, writes the buffer and empties it
 * even on failure. _size follows the length of the current file, set by Open and raised by each
 * write, so the limit check needs no disk access.
 */
#include "services/sdk/json_lines/json_lines_file.h"

#include <cerrno>
#include <cstring>

#include "engine/core/engine.h"

namespace Kiln::Sdk {

namespace fs = std::filesystem;

JsonLinesFile::JsonLinesFile(fs::path file, std::uintmax_t rotateBytes)
    : _path(std::move(file)), _rotateBytes(rotateBytes) {}

JsonLinesFile::~JsonLinesFile() {
    Flush();
    Close();
}

// Puts the generation before the extension: "ads.jsonl" becomes "ads.1.jsonl".
fs::path JsonLinesFile::RotatedPath(const fs::path& file) {
    fs::path rotated = file;
    rotated.replace_extension(std::string(".1") + Extension);
    return rotated;
}

void JsonLinesFile::ReportFailure(const std::string& what) {
    if (_failureReported) return;
    _failureReported = true;
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().log().Error("[ANALYTICS] Could not {0} {1}: {2}; its events are dropped.",
                                              what, _path.string(), std::strerror(errno));
}

bool JsonLinesFile::Open() {
    if (_file) return true;
    std::error_code ec;
    fs::create_directories(_path.parent_path(), ec);
    // Append mode puts each write at the end of the file; the "+" allows the last byte to be read
    // back below.
    _file = std::fopen(_path.c_str(), "ab+");
    if (!_file) {
        ReportFailure("open");
        return false;
    }
    std::fseek(_file, 0, SEEK_END);
    const long size = std::ftell(_file);
    _size = size > 0 ? static_cast<std::uintmax_t>(size) : 0;
    if (_size > 0) {
        // A crash during an earlier write may have left half a line: end it before appending.
        std::fseek(_file, -1, SEEK_END);
        const int last = std::fgetc(_file);
        // C requires a reposition between reading a stream and writing to it.
        std::fseek(_file, 0, SEEK_END);
        if (last != '\n' && std::fputc('\n', _file) != EOF) ++_size;
    }
    return true;
}

void JsonLinesFile::Close() {
    if (_file) std::fclose(_file);
    _file = nullptr;
}

void JsonLinesFile::Rotate() {
    Close();
    std::error_code ec;
    fs::rename(_path, RotatedPath(_path), ec);
    _size = 0;
}

void JsonLinesFile::Flush() {
    if (_buffer.empty()) return;
    if (_file == nullptr && !Open()) {
        _buffer.clear();
        return;
    }
    // With a limit of 100, 80 bytes on file and 30 pending rotate first. An empty file is never
    // rotated, so a buffer larger than the limit is still written whole.
    if (_size > 0 && _size + _buffer.size() > _rotateBytes) {
        Rotate();
        // Open measures the file again, so if the rename failed, the lines are appended to the old
        // file.
        if (!Open()) {
            _buffer.clear();
            return;
        }
    }
    const std::size_t written = std::fwrite(_buffer.data(), 1, _buffer.size(), _file);
    if (written != _buffer.size() || std::fflush(_file) != 0) ReportFailure("write");
    _size += written;
    _buffer.clear();
}

} // namespace Kiln::Sdk
