/*
 * Hands a search its opened nodes in order of F, then age. Push records each node in opened_,
 * whose index is the opening order, and links it into a bucket or adds it to the heap; PopFront
 * takes from whichever of the two is in use. The switch to the heap lasts until Clear, which has
 * to run before the next search.
 */
#include "game/playfield/pathfinding/open_queue.h"

#include <cmath>

#include "engine/core/bit.h"

std::uint32_t OpenQueue::OrderKey(float f) {
    if (std::isnan(f)) return 0;
    // Turns -0 into +0, whose bits differ though the two compare equal.
    if (f == 0.0f) f = 0.0f;
    const auto bits = std::bit_cast<std::uint32_t>(f);
    // Negative floats grow in bits as they fall, so they are inverted; the rest get the top bit to
    // land above them: -1 gives 0x407FFFFF, 1 gives 0xBF800000.
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

void OpenQueue::Clear() {
    // tail_ may keep stale entries: it is read only for a bucket whose head_ is set.
    if (lowest_ != kNone)
        for (std::uint32_t b = lowest_; b <= highest_; ++b)
            head_[b] = kNone;
    lowest_ = kNone;
    highest_ = 0;
    heapMode_ = false;
    opened_.clear();
    heap_.clear();
    size_ = 0;
}

void OpenQueue::Push(Node* node, float f) {
    const auto sequence = static_cast<std::uint32_t>(opened_.size());
    opened_.push_back({node, f, kNone});
    ++size_;
    if (!heapMode_) {
        // Whole and in range (NaN fails the range test before the cast).
        if (f >= 0.0f && f < kMaxBucket) {
            const auto bucket = static_cast<std::uint32_t>(f);
            if (static_cast<float>(bucket) == f) {
                PushBucket(sequence, bucket);
                return;
            }
        }
        MoveBucketsToHeap();
    }
    // Reached with an F of 2.5, say, and then by every later push, whole or not, until Clear.
    PushHeap(sequence);
}

// The queue must not be empty: the scan for a filled bucket has no other end.
Node* OpenQueue::PopFront() {
    --size_;
    if (heapMode_) return PopHeap();
    while (head_[lowest_] == kNone)
        ++lowest_;
    const std::uint32_t sequence = head_[lowest_];
    head_[lowest_] = opened_[sequence].next;
    return opened_[sequence].node;
}

void OpenQueue::PushBucket(std::uint32_t sequence, std::uint32_t bucket) {
    if (bucket >= head_.size()) {
        head_.resize(bucket + 1, kNone);
        tail_.resize(bucket + 1, kNone);
    }
    if (head_[bucket] == kNone)
        head_[bucket] = sequence;
    else
        opened_[tail_[bucket]].next = sequence;
    tail_[bucket] = sequence;
    if (lowest_ == kNone || bucket < lowest_) lowest_ = bucket;
    if (bucket > highest_) highest_ = bucket;
}

void OpenQueue::MoveBucketsToHeap() {
    heapMode_ = true;
    if (lowest_ == kNone) return;
    for (std::uint32_t b = lowest_; b <= highest_; ++b) {
        for (std::uint32_t s = head_[b]; s != kNone; s = opened_[s].next)
            PushHeap(s);
        head_[b] = kNone;
    }
    lowest_ = kNone;
}

// A plain binary min-heap; every key is unique, so the order doesn't depend on how the heap keeps ties.
void OpenQueue::PushHeap(std::uint32_t sequence) {
    const HeapEntry entry{(static_cast<std::uint64_t>(OrderKey(opened_[sequence].f)) << 32) | sequence,
                          opened_[sequence].node};
    std::size_t i = heap_.size();
    heap_.push_back(entry);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (heap_[parent].key <= entry.key) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = entry;
}

Node* OpenQueue::PopHeap() {
    Node* front = heap_.front().node;
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    // The last entry was the front itself, so there is no hole to fill.
    if (n == 0) return front;
    std::size_t i = 0;
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && heap_[child + 1].key < heap_[child].key) ++child;
        if (last.key <= heap_[child].key) break;
        heap_[i] = heap_[child];
        i = child;
    }
    heap_[i] = last;
    return front;
}
