/*
 * Checks OpenQueue against a simple model: a list of (F, node) pairs that is stably sorted again
 * after each push. Each round pushes 64 nodes with random F values, pops in between, and compares
 * each popped node and the queue's size with the list.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/playfield/pathfinding/node.h"
#include "game/playfield/pathfinding/open_queue.h"

namespace {

// NaN sorts ahead of every number and two NaNs tie. Plain < would not give std::stable_sort the
// strict weak ordering it needs once a NaN is in the list.
bool SortsBefore(float a, float b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a < b;
}

float RandomF(engine::Random& random, bool wholeOnly) {
    const int kind = random.Range(0, wholeOnly ? 1 : 6);
    switch (kind) {
    case 0:
        return static_cast<float>(random.Range(0, 12));
    case 1:
        return static_cast<float>(random.Range(0, 12)) + 0.5f;
    case 2:
        return -static_cast<float>(random.Range(0, 3));
    case 3:
        return std::numeric_limits<float>::quiet_NaN();
    case 4:
        return random.Range(0, 2) ? std::numeric_limits<float>::infinity() : -0.0f;
    default:
        return 3.0e6f;
    }
}

// Pushes and pops interleaved at random must leave in the order of a list that is stably re-sorted by F
// after every append, whether the queue stays in buckets or falls back to its heap part way.
TEST(OpenQueueTest, PopsInTheOrderOfAStablySortedList) {
    engine::Random random(9);
    std::vector<Node> nodes(64);
    OpenQueue queue;
    for (int round = 0; round < 400; ++round) {
        const bool wholeOnly = round % 2 == 0;
        queue.Clear();
        std::vector<std::pair<float, Node*>> list;
        std::size_t used = 0;
        while (used < nodes.size() || !list.empty()) {
            // An empty list forces a push and a used-up supply of nodes forces a pop, so a round
            // ends after 64 of each.
            if (used < nodes.size() && (list.empty() || random.Range(0, 3) != 0)) {
                // Odd rounds let an occasional push draw from the wider set of kinds, so NaN,
                // infinity, negative or very large values can turn up among ordinary ones already
                // queued.
                const float f = RandomF(random, wholeOnly || random.Range(0, 8) != 0);
                Node* node = &nodes[used++];
                queue.Push(node, f);
                list.emplace_back(f, node);
                std::stable_sort(list.begin(), list.end(),
                                 [](const auto& a, const auto& b) { return SortsBefore(a.first, b.first); });
            } else {
                ASSERT_FALSE(queue.Empty());
                ASSERT_EQ(queue.PopFront(), list.front().second) << "round " << round;
                list.erase(list.begin());
            }
            ASSERT_EQ(queue.Size(), list.size());
        }
        EXPECT_TRUE(queue.Empty());
    }
}

} // namespace
