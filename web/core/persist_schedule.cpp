/*
 * Decides when a folder needs copying by comparing snapshots of file sizes and times. The caller
 * asks ShouldStart, reports Started with the same snapshot, and later Finished, which promotes
 * that snapshot to the stored state.
 */
#include "web/core/persist_schedule.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace web {

FolderSnapshot SnapshotFolder(const std::filesystem::path& folder) {
    FolderSnapshot snapshot;
    std::error_code ec;
    // A folder that cannot be opened yields an empty snapshot instead of an exception.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        FileStamp stamp;
        stamp.size = it->file_size(ec);
        const auto written = it->last_write_time(ec);
        stamp.modifiedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(written.time_since_epoch()).count();
        snapshot[std::filesystem::relative(it->path(), folder, ec).generic_string()] = stamp;
    }
    return snapshot;
}

bool PersistSchedule::ShouldStart(const FolderSnapshot& now, double realSeconds, bool urgent) const {
    // Nothing to do if the last good copy, or the one running, already matches.
    if (now == stored_ || (inFlight_ && now == copying_)) return false;
    // A tab being closed may never see the running copy end: what changed since it began goes now.
    if (urgent) return true;
    return !inFlight_ && (failures_ == 0 || realSeconds >= retryAt_);
}

void PersistSchedule::Started(FolderSnapshot now) {
    copying_ = std::move(now);
    inFlight_ = true;
}

void PersistSchedule::Finished(bool ok, double realSeconds) {
    inFlight_ = false;
    if (ok) {
        stored_ = std::move(copying_);
        failures_ = 0;
        return;
    }
    ++failures_;
    // Pauses run 1, 2, 4, 8, 16 seconds; the sixth failure's 32 is cut to 30.
    retryAt_ = realSeconds + std::min(30.0, std::pow(2.0, failures_ - 1));
}

} // namespace web
