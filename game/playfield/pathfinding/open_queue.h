#pragma once
#include <cstdint>
#include <vector>

struct Node;

// The open set of a search, ordered by (F, opening order). That is exactly the order of a list that gets
// each opened node appended and is then stably re-sorted by F: among equal F the node opened first
// leaves first.
// While every F is a small whole number (unit weights: always, in this game) the nodes sit in one FIFO
// bucket per F. The first F that isn't moves everything into a binary heap keyed by (F, opening order)
// for the rest of the search; both give the same order.
class OpenQueue {
public:
    void Clear();
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    void Push(Node* node, float f);
    Node* PopFront();

    // F mapped to unsigned so that integer order is the order of a sort by F: NaN before everything (as
    // the stable sort's comparer puts it), -0 equal to +0.
    static std::uint32_t OrderKey(float f);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr float kMaxBucket = 1 << 20;

    struct Opened {
        Node* node;
        float f;
        std::uint32_t next; // next in the same bucket
    };
    struct HeapEntry {
        std::uint64_t key; // OrderKey(f) << 32 | opening order
        Node* node;
    };

    void PushBucket(std::uint32_t sequence, std::uint32_t bucket);
    void MoveBucketsToHeap();
    void PushHeap(std::uint32_t sequence);
    Node* PopHeap();

    std::vector<Opened> opened_; // by opening order
    std::vector<std::uint32_t> head_;
    std::vector<std::uint32_t> tail_;
    std::uint32_t lowest_ = kNone; // no non-empty bucket below this
    std::uint32_t highest_ = 0;    // no bucket touched above this
    bool heapMode_ = false;
    std::vector<HeapEntry> heap_;
    std::size_t size_ = 0;
};
