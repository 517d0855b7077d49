#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace web {

// What a file looked like when last seen: enough to tell it was written since.
struct FileStamp {
    std::int64_t modifiedMs = 0;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};
// Every regular file under a folder, by its path relative to the folder.
using FolderSnapshot = std::map<std::string, FileStamp>;
FolderSnapshot SnapshotFolder(const std::filesystem::path& folder);

// When the data folder is copied to the browser's persistent storage. The folder lives in memory; each
// copy is one IndexedDB transaction of every changed file, so the stored folder is always the state after
// some whole save. One copy runs at a time; a change seen while one runs waits for it to end. A failed
// copy is tried again after a pause that doubles (1 s up to 30 s), or at once when the game pauses.
class PersistSchedule {
public:
    // True when a copy should start now; `urgent` (the tab is being hidden or closed) skips the pause
    // after a failure and does not wait for a running copy (the two end as one).
    bool ShouldStart(const FolderSnapshot& now, double realSeconds, bool urgent = false) const;
    void Started(FolderSnapshot now);
    // The copy ended; a failure leaves the stored state as it was, so the changes are copied again.
    void Finished(bool ok, double realSeconds);

    bool inFlight() const { return inFlight_; }
    // Nothing waits to be copied and no copy runs.
    bool settled(const FolderSnapshot& now) const { return !inFlight_ && now == stored_; }
    int failuresInARow() const { return failures_; }

private:
    FolderSnapshot stored_;  // as the last copy that succeeded left it (empty at first)
    FolderSnapshot copying_; // what the running copy writes
    bool inFlight_ = false;
    int failures_ = 0;
    double retryAt_ = 0.0;
};

} // namespace web
