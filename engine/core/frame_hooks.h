#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// Which per-frame hooks a component type overrides, so the frame only visits components that have work.
enum FrameHook : std::uint8_t {
    kFrameHookStart = 1,
    kFrameHookUpdate = 2,
    kFrameHookLateUpdate = 4,
    kAllFrameHooks = kFrameHookStart | kFrameHookUpdate | kFrameHookLateUpdate,
};

namespace detail {
// A hook counts as overridden unless `&T::Hook` is plainly the base one; a hook the type hides (a private
// override) can't be named here and so counts as overridden too.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; })
        hooks |= kFrameHookStart;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        hooks |= kFrameHookUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        hooks |= kFrameHookLateUpdate;
    return hooks;
}
} // namespace detail

} // namespace engine
