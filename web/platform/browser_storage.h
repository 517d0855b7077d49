#pragma once
#include <filesystem>
#include <string>

#include "web/core/persist_schedule.h"

namespace engine {
class Log;
}

namespace web {

// Keeps the data folder (mounted on IndexedDB) stored in the browser: after every frame that changed a
// file there (a save of the preference store, analytics lines written) the folder's changes are copied
// in one IndexedDB transaction, so what the browser keeps is the state after a whole save, never part
// of one. A copy the browser refuses (storage full, storage switched off) is reported in the log as an
// error and tried again; the store's own rules (a damaged file moved aside, a failed save tried at the
// next save point) hold inside the folder as on the desktop.
class BrowserStorage {
public:
    BrowserStorage(std::filesystem::path folder, engine::Log& log) : folder_(std::move(folder)), log_(log) {}

    // After the frame's steps; `urgent` when the tab is being hidden or closed.
    void Update(double realSeconds, bool urgent = false);
    // Nothing waits to be stored and no copy runs.
    bool settled() const;
    int failuresInARow() const { return schedule_.failuresInARow(); }

private:
    std::filesystem::path folder_;
    engine::Log& log_;
    PersistSchedule schedule_;
};

} // namespace web
