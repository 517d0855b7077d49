#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Weak reference to a scene object or component: empty once the object is destroyed, so
// `if (ref)` is the engine's "is this still alive" test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) ptr_ = std::shared_ptr<T>(p->shared_from_this(), p);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_.expired() ? nullptr : ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    void reset() { ptr_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    std::weak_ptr<T> ptr_;
};

} // namespace engine
