#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A multicast event: handlers run in subscription order. A handler removed during a raise (itself or
// another) is not called after its removal; a handler added during a raise waits for the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        handlers_.push_back({nextToken_, std::move(handler), true});
        return nextToken_++;
    }
    Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    bool Unsubscribe(Token token) {
        for (auto& h : handlers_)
            if (h.token == token && h.live) {
                h.live = false;
                if (raising_ == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& h : handlers_)
            h.live = false;
        if (raising_ == 0) handlers_.clear();
    }

    void Invoke(Args... args) {
        RaiseScope scope(*this); // ends the raise even when a handler throws
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!handlers_[i].live) continue;
            Handler handler = handlers_[i].handler; // the list may grow while it runs
            handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    std::size_t count() const {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(), [](auto& h) { return h.live; }));
    }
    bool empty() const { return count() == 0; }

private:
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ == 0) event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event;
    };
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.live; });
    }
    std::vector<Entry> handlers_;
    Token nextToken_ = 1;
    int raising_ = 0;
};

} // namespace engine
