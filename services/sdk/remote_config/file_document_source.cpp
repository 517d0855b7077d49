#include "services/sdk/remote_config/file_document_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Kiln::Sdk {
namespace {

// What a path that is not a regular file turned out to be, for the refusal.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

class FileHandle {
public:
    explicit FileHandle(int fd) : _fd(fd) {}
    ~FileHandle() {
        if (_fd >= 0) ::close(_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

} // namespace

void FileDocumentSource::Begin(std::int64_t) {
    _result = Read();
}

SourceResult FileDocumentSource::Read() const {
    const std::string name = _file.string();
    const auto failed = [&](const std::string& why) {
        return SourceResult{SourceResult::Kind::Failed, name + ": " + why};
    };
    // Opened without waiting, then checked on the open file itself: a FIFO would wait for a writer,
    // a device would never end, and a check of the path before opening could be raced.
    const FileHandle file(::open(_file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return SourceResult{SourceResult::Kind::Absent, {}};
        return failed(std::string("could not be opened (") + std::strerror(errno) + ")");
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failed("could not be read");
    if (!S_ISREG(info.st_mode))
        return failed(std::string("this is ") + KindOf(info.st_mode) + ", not a regular file");
    const auto tooLarge = [&](std::uintmax_t size) {
        return failed("the file holds " + std::to_string(size) + " bytes, more than the limit of " +
                      std::to_string(_maxBytes));
    };
    if (static_cast<std::uintmax_t>(info.st_size) > _maxBytes)
        return tooLarge(static_cast<std::uintmax_t>(info.st_size));
    // The size may change while it is read: never more than one byte past the limit is read.
    std::string text(_maxBytes + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + length, text.size() - length);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return failed("could not be read");
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > _maxBytes) return tooLarge(length);
    text.resize(length);
    return SourceResult{SourceResult::Kind::Body, std::move(text)};
}

} // namespace Kiln::Sdk
