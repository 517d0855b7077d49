#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace engine {

// What a presentation component did lately, for the front end and for tests. Keeps the newest entries
// only, so a long session doesn't grow without bound; total() counts every entry ever added, so a
// reader that remembers the last total it saw knows how many are new.
template <class T>
class RecentLog {
public:
    static constexpr std::size_t kCapacity = 256;

    void Add(T entry) {
        entries_.push_back(std::move(entry));
        if (entries_.size() > kCapacity) entries_.pop_front();
        ++total_;
    }
    void Clear() {
        entries_.clear();
        total_ = 0;
    }
    const std::deque<T>& entries() const { return entries_; }
    std::uint64_t total() const { return total_; }
    bool empty() const { return entries_.empty(); }
    const T& back() const { return entries_.back(); }

private:
    std::deque<T> entries_;
    std::uint64_t total_ = 0;
};

} // namespace engine
