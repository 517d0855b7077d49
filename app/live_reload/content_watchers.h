#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/reload/content_watch.h"

// Watches <content>/Resources and every folder in it with inotify; changes are read without waiting.
class InotifyWatch : public ContentWatch {
public:
    explicit InotifyWatch(const std::filesystem::path& contentDir);
    ~InotifyWatch() override;
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;
    // False when inotify is missing or the folder can't be watched.
    bool ok() const { return _fd >= 0 && !_folders.empty(); }
    std::vector<std::string> TakeChanges(double now) override;

private:
    int _fd = -1;
    std::map<int, std::string> _folders; // watch -> folder relative to Resources/ ("" for itself)
};

// Looks at every file's time and size under <content>/Resources every `interval` seconds instead.
class PollingWatch : public ContentWatch {
public:
    static constexpr double DefaultInterval = 0.5;
    explicit PollingWatch(const std::filesystem::path& contentDir, double interval = DefaultInterval);
    std::vector<std::string> TakeChanges(double now) override;

private:
    struct Seen {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Seen&) const = default;
    };
    std::map<std::string, Seen> Scan() const;

    std::filesystem::path _resources;
    double _interval;
    double _nextLook = 0.0;
    std::map<std::string, Seen> _seen;
};

// inotify where the system has it, else polling.
std::unique_ptr<ContentWatch> WatchContent(const std::filesystem::path& contentDir);
