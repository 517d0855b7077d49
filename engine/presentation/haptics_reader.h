#pragma once
#include <cstdint>

#include "engine/presentation/haptics.h"

namespace engine {

// What a device driver has not played yet: the newest pulse since its last look (older ones are
// superseded) and whether the constant signal was stopped since.
struct HapticNews {
    const HapticPulse* newest = nullptr;
    bool stopped = false;
};

class HapticsReader {
public:
    HapticNews Take(const Haptics& haptics) {
        const auto& played = haptics.played();
        HapticNews news;
        if (played.total() != seen_ && !played.entries().empty()) news.newest = &played.entries().back();
        seen_ = played.total();
        news.stopped = haptics.stopCount() != stopsSeen_;
        stopsSeen_ = haptics.stopCount();
        return news;
    }

private:
    std::uint64_t seen_ = 0;
    int stopsSeen_ = 0;
};

} // namespace engine
