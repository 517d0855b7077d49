/*
 * Connects the copy schedule to the page's storage functions: each Update first collects a
 * finished copy's result, then snapshots the folder and starts a new copy if one is due.
 */
#include "web/platform/browser_storage.h"

#include <cstdlib>

#include "engine/core/log.h"

extern "C" {
int cw_storage_begin();
int cw_storage_flush(const char* folder);
int cw_storage_take_result();
char* cw_storage_error();
}

namespace web {

void BrowserStorage::Update(double realSeconds, bool urgent) {
    // 0 means no result yet, 1 success, anything else failure.
    if (const int result = cw_storage_take_result(); result != 0) {
        const bool ok = result == 1;
        if (!ok) {
            char* why = cw_storage_error();
            log_.Error("[STORAGE] The browser did not keep the save ({0}); it is tried again.",
                       why ? why : "");
            std::free(why);
        } else if (schedule_.failuresInARow() > 0) {
            log_.Info("[STORAGE] The browser keeps the saves again.");
        }
        schedule_.Finished(ok, realSeconds);
    }
    FolderSnapshot now = SnapshotFolder(folder_);
    if (!schedule_.ShouldStart(now, realSeconds, urgent)) return;
    // Urgent copies start their writes before returning, so a page torn down next still stores them.
    const bool started = urgent ? cw_storage_flush(folder_.c_str()) : cw_storage_begin();
    // If the copy did not start, the schedule is unchanged and the next Update asks again.
    if (started) schedule_.Started(std::move(now));
}

bool BrowserStorage::settled() const {
    return schedule_.settled(SnapshotFolder(folder_));
}

} // namespace web
