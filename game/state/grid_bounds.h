#pragma once
#include <cstdint>

// The largest grid a level may have, and so the range of every cell index and node offset a record may
// hold. Checked when records are read, before any grid is allocated or any index is added to another,
// so a damaged file can neither exhaust memory nor overflow a sum. Shipped levels are 25 x 36.
struct GridBounds {
    static constexpr std::int32_t MaxSide = 256;
};
