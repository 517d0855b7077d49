#pragma once
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace engine {

namespace detail {
// Where each cast target lives inside one concrete component type, by the target's number; filled on
// first use. A component added through AddComponent points at its type's table, so a lookup is an index.
struct CastTable {
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::max();
    std::vector<std::ptrdiff_t> offsets;
};
inline std::size_t NextCastTargetNumber() {
    static std::size_t next = 0;
    return next++;
}
template <class T>
std::size_t CastTargetNumber() {
    static const std::size_t number = NextCastTargetNumber();
    return number;
}
template <class T>
CastTable* CastTableOf() {
    static CastTable table;
    return &table;
}
} // namespace detail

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
        if (detail::CastTable* table = component->castTable()) {
            const std::size_t number = detail::CastTargetNumber<std::remove_cv_t<T>>();
            if (number >= table->offsets.size())
                table->offsets.resize(number + 1, detail::CastTable::kUnknown);
            std::ptrdiff_t& offset = table->offsets[number];
            if (offset == detail::CastTable::kUnknown) {
                T* cast = dynamic_cast<T*>(component);
                offset = cast ? reinterpret_cast<const volatile char*>(cast) -
                                    reinterpret_cast<const volatile char*>(component)
                              : kNotAT;
            }
            if (offset == kNotAT) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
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
