#pragma once
#include <map>

namespace web {

// The engine's finger for each of the page's touches, as on the desktop: the mouse is finger 0, and a
// new touch takes the lowest finger from 1 up that no touch holds.
class FingerIds {
public:
    static constexpr int kMouse = 0;
    // The touch's finger; a new one when `create`, else -1 for a touch never seen.
    int ForTouch(long touchId, bool create);
    void Release(long touchId) { touches_.erase(touchId); }
    bool empty() const { return touches_.empty(); }

private:
    std::map<long, int> touches_;
};

} // namespace web
