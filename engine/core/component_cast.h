#pragma once
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {

// dynamic_cast from a component to T, remembered per concrete type: component lookups run every frame
// over every object, and a failed dynamic_cast walks the whole class tree comparing type names. Where a
// T lives inside an object is fixed by the object's concrete type, so the first cast's answer holds for
// every later object of that type.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        constexpr std::ptrdiff_t kNotAT = std::numeric_limits<std::ptrdiff_t>::min();
        static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        const std::type_info* type = &typeid(*component);
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            T* cast = dynamic_cast<T*>(component);
            const std::ptrdiff_t offset = cast ? reinterpret_cast<const volatile char*>(cast) -
                                                     reinterpret_cast<const volatile char*>(component)
                                               : kNotAT;
            it = offsets.emplace(type, offset).first;
        }
        if (it->second == kNotAT) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + it->second);
    }
}

} // namespace engine
