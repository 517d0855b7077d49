/*
 * Tells which files under Resources have changed, as paths relative to that folder, in one of two
 * ways. InotifyWatch drains the events the kernel has queued, while PollingWatch compares a fresh
 * scan with the last one. WatchContent picks between them, and the caller then calls TakeChanges
 * again and again, each call giving what was noticed since the one before.
 */
#include "app/live_reload/content_watchers.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// IN_MOVED_TO is needed for files replaced by a rename, as WriteContentFile does; IN_MOVED_FROM
// and IN_DELETE report files that go away.
constexpr std::uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

} // namespace

InotifyWatch::InotifyWatch(const fs::path& contentDir) {
    // Non-blocking, so that the read in TakeChanges returns when the queue is empty instead of
    // halting its caller.
    _fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_fd < 0) return;
    const fs::path resources = contentDir / "Resources";
    std::error_code ec;
    const auto add = [this](const fs::path& folder, const std::string& relative) {
        // An inotify watch covers one folder and not those below it, so each folder gets its own.
        // The returned number is what later events carry.
        const int watch = ::inotify_add_watch(_fd, folder.c_str(), kEvents);
        if (watch >= 0) _folders[watch] = relative;
    };
    // Leaves `_folders` empty, which makes ok() false and leads WatchContent to polling.
    if (!fs::is_directory(resources, ec)) return;
    add(resources, "");
    for (fs::recursive_directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) add(it->path(), fs::relative(it->path(), resources, ec).generic_string());
}

InotifyWatch::~InotifyWatch() {
    if (_fd >= 0) ::close(_fd);
}

std::vector<std::string> InotifyWatch::TakeChanges(double) {
    std::set<std::string> changed;
    // Events are read in place through a cast, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t length = ::read(_fd, buffer, sizeof buffer);
        if (length <= 0) break; // nothing more now (EAGAIN), or the watch is gone
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: a fixed header, then `len` bytes of padded name. Stepping on
            // before the checks below lets `continue` skip a record without meeting it again.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = _folders.find(event->wd);
            if (folder == _folders.end() || event->len == 0 || (event->mask & IN_ISDIR)) continue;
            // One save can raise several events (created, modified, closed); the set turns them
            // into one entry.
            changed.insert(Join(folder->second, event->name));
        }
    }
    return {changed.begin(), changed.end()};
}

// The first scan is the baseline, so files already there are not reported. `_seen` is declared
// after `_resources`, which Scan reads.
PollingWatch::PollingWatch(const fs::path& contentDir, double interval)
    : _resources(contentDir / "Resources"), _interval(interval), _seen(Scan()) {}

std::map<std::string, PollingWatch::Seen> PollingWatch::Scan() const {
    std::map<std::string, Seen> seen;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(_resources, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        seen[fs::relative(it->path(), _resources, ec).generic_string()] = {it->last_write_time(ec),
                                                                           it->file_size(ec)};
    }
    return seen;
}

std::vector<std::string> PollingWatch::TakeChanges(double now) {
    if (now < _nextLook) return {};
    // With an interval of 0.5, a look at 10.0 makes calls before 10.5 return nothing without
    // touching the disk.
    _nextLook = now + _interval;
    std::map<std::string, Seen> seen = Scan();
    std::vector<std::string> changed;
    for (const auto& [file, state] : seen) {
        const auto before = _seen.find(file);
        if (before == _seen.end() || !(before->second == state)) changed.push_back(file);
    }
    // Files seen last time and gone now count as changed too.
    for (const auto& [file, state] : _seen)
        if (!seen.count(file)) changed.push_back(file);
    _seen = std::move(seen);
    return changed;
}

std::unique_ptr<ContentWatch> WatchContent(const fs::path& contentDir) {
    auto inotify = std::make_unique<InotifyWatch>(contentDir);
    if (inotify->ok()) return inotify;
    return std::make_unique<PollingWatch>(contentDir);
}
