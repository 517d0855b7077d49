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

namespace detail {
constexpr std::ptrdiff_t kNotAT = std::numeric_limits<std::ptrdiff_t>::min();

template <class T>
std::ptrdiff_t CastOffset(Component* component) {
    T* cast = dynamic_cast<T*>(component);
    return cast ? reinterpret_cast<const volatile char*>(cast) -
                      reinterpret_cast<const volatile char*>(component)
                : kNotAT;
}

// The first cast of a concrete type to T: fills its table (or, without one, a map by type_info). Kept out
// of line so that the lookup that follows it every later time stays small enough to inline.
template <class T>
[[gnu::noinline]] std::ptrdiff_t LearnCastOffset(Component* component) {
    if (CastTable* table = component->castTable()) {
        const std::size_t number = CastTargetNumber<T>();
        if (number >= table->offsets.size()) table->offsets.resize(number + 1, CastTable::kUnknown);
        std::ptrdiff_t& offset = table->offsets[number];
        if (offset == CastTable::kUnknown) offset = CastOffset<T>(component);
        return offset;
    }
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*component);
    auto it = offsets.find(type);
    if (it == offsets.end()) it = offsets.emplace(type, CastOffset<T>(component)).first;
    return it->second;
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
        using Target = std::remove_cv_t<T>;
        if (!component) return nullptr;
        std::ptrdiff_t offset = detail::CastTable::kUnknown;
        if (const detail::CastTable* table = component->castTable()) {
            const std::size_t number = detail::CastTargetNumber<Target>();
            if (number < table->offsets.size()) offset = table->offsets[number];
        }
        if (offset == detail::CastTable::kUnknown) offset = detail::LearnCastOffset<Target>(component);
        if (offset == detail::kNotAT) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

} // namespace engine
