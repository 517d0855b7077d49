/*
 * Gives page touches small finger numbers, which become free again on release.
 */
#include "web/core/finger_ids.h"

namespace web {

int FingerIds::ForTouch(long touchId, bool create) {
    if (auto it = touches_.find(touchId); it != touches_.end()) return it->second;
    if (!create) return -1;
    // With 1 and 3 held, 1 is taken and 2 is not: the touch gets 2.
    int finger = kMouse + 1;
    for (bool taken = true; taken; ++finger) {
        taken = false;
        for (const auto& [id, held] : touches_)
            taken = taken || held == finger;
        if (!taken) break;
    }
    touches_[touchId] = finger;
    return finger;
}

} // namespace web
