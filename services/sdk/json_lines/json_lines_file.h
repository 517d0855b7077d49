#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

namespace Kiln::Sdk {

// An append-only file of JSON lines. Lines gather in memory and go to disk in one write per Flush, so
// logging stays off the disk on the frame. Past `rotateBytes` the file is renamed to its ".1" generation
// (replacing the older one) and a new file begins. A line torn by a crash is closed off with a newline
// before anything else is written, so it can't run into the next line; readers skip it.
class JsonLinesFile {
public:
    static constexpr const char* Extension = ".jsonl";

    JsonLinesFile(std::filesystem::path file, std::uintmax_t rotateBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Whole lines, each ending in '\n', are appended here.
    std::string& Buffer() { return _buffer; }
    // Writes the buffered lines. A file that can't be written is logged once and its lines are dropped,
    // so a full disk doesn't grow memory.
    void Flush();

    const std::filesystem::path& file() const { return _path; }
    static std::filesystem::path RotatedPath(const std::filesystem::path& file);

private:
    bool Open();
    void Close();
    void Rotate();
    void ReportFailure(const std::string& what);

    std::filesystem::path _path;
    std::uintmax_t _rotateBytes;
    std::string _buffer;
    std::FILE* _file = nullptr;
    std::uintmax_t _size = 0;
    bool _failureReported = false;
};

} // namespace Kiln::Sdk
