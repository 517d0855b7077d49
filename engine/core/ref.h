#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Weak reference to a scene object or component: empty once the object is destroyed, so
// `if (ref)` is the engine's "is this still alive" test. The pointer is kept beside the weak one, so a
// read asks only whether the object is alive (one thread runs the engine) instead of locking it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            ptr_ = std::shared_ptr<T>(p->shared_from_this(), p);
            raw_ = p;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr; // what ptr_ points at while it is alive
};

} // namespace engine
