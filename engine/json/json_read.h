#pragma once
// Field readers: Read(obj, "key", out, where) leaves `out` unchanged when the member is missing or null,
// and throws JsonError naming the location and the field when the member has the wrong kind:
// "Levels/level1: gridObjects[3].col: expected integer, got string".
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/json_types.h"

namespace engine::json {

// A record reads itself in place (`FromJson`, or `ReadJson` for polymorphic records), so members
// missing from the JSON keep the values its constructor gave.
template <class T>
concept HasFromJson = requires(T& t, const Json& j, const std::string& w) {
    t.FromJson(j, w);
};
template <class T>
concept HasReadJson = requires(T& t, const Json& j, const std::string& w) {
    t.ReadJson(j, w);
};
template <class T>
concept ReadableRecord = HasFromJson<T> || HasReadJson<T>;

template <class P>
concept RecordPointer = detail::kIsOwningPointer<P>;
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;
template <class T>
concept Enumeration = std::is_enum_v<T>;

// "<where>: expected <expected>, got <kind of got>"
[[noreturn]] void ThrowKindMismatch(const std::string& where, const char* expected, const Json& got);
// "<where>: expected <expected>, got <got as JSON text>"
[[noreturn]] void ThrowOutOfRange(const std::string& where, const std::string& expected, const Json& got);

// Declared up front so that each overload can read elements of every other kind.
template <ReadableRecord T>
void ReadValue(const Json& value, T& out, const std::string& where);
template <RecordPointer P>
void ReadValue(const Json& value, P& out, const std::string& where);
template <class T>
void ReadValue(const Json& value, std::vector<T>& out, const std::string& where);
template <class T>
void ReadValue(const Json& value, std::map<std::string, T>& out, const std::string& where);

namespace detail {
// Reads a plain value that ReadValue takes without complaint, as ReadValue reads it, without building the
// location a message would need; false (and `out` unchanged) for anything else, which ReadValue then reads
// or refuses. Most members of a file are such values.
template <class T>
bool ReadPlain(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (Integer<T>) {
        using Limits = std::numeric_limits<T>;
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (!value.is_number_integer()) return false;
        const auto v = value.get<std::int64_t>();
        if (v < 0 && (!std::is_signed_v<T> || v < static_cast<std::int64_t>(Limits::min()))) return false;
        if (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (Enumeration<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadPlain(value, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number()) return false;
        const double v = value.get<double>();
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get_ref<const std::string&>();
        return true;
    } else {
        return false;
    }
}
} // namespace detail

inline void ReadValue(const Json& value, bool& out, const std::string& where) {
    if (!value.is_boolean()) ThrowKindMismatch(where, "boolean", value);
    out = value.get<bool>();
}

// Integers (and enumerations, through their underlying type) accept whole numbers only, in range;
// 5.0 counts as whole, 1.5 does not.
template <Integer T>
void ReadValue(const Json& value, T& out, const std::string& where) {
    if (detail::ReadPlain(value, out)) return;
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&] {
        ThrowOutOfRange(
            where, "integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()),
            value);
    };
    if (value.is_number_unsigned() || value.is_number_integer()) {
        outOfRange(); // a whole number the plain read refused
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        if (std::trunc(v) != v) ThrowOutOfRange(where, "integer", value);
        // Compared as doubles: min is exact (a power of two or 0), and so is max + 1.
        if (v < static_cast<double>(Limits::min()) || v >= std::ldexp(1.0, Limits::digits)) outOfRange();
        out = static_cast<T>(v);
    } else {
        ThrowKindMismatch(where, "integer", value);
    }
}

template <Enumeration E>
void ReadValue(const Json& value, E& out, const std::string& where) {
    std::underlying_type_t<E> raw{};
    ReadValue(value, raw, where);
    out = static_cast<E>(raw);
}

template <std::floating_point T>
void ReadValue(const Json& value, T& out, const std::string& where) {
    if (!value.is_number()) ThrowKindMismatch(where, "number", value);
    const double v = value.get<double>();
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
        ThrowOutOfRange(where, sizeof(T) == sizeof(float) ? "number in float range" : "number", value);
    out = static_cast<T>(v);
}

inline void ReadValue(const Json& value, std::string& out, const std::string& where) {
    if (!value.is_string()) ThrowKindMismatch(where, "string", value);
    out = value.get<std::string>();
}

// Any JSON kept as it stands (free-form members such as metadata).
inline void ReadValue(const Json& value, Json& out, const std::string&) {
    out = value;
}

template <ReadableRecord T>
void ReadValue(const Json& value, T& out, const std::string& where) {
    if (!value.is_object()) ThrowKindMismatch(where, "object", value);
    if constexpr (HasFromJson<T>)
        out.FromJson(value, where);
    else
        out.ReadJson(value, where);
}

// A record held by pointer is made afresh. A pointer to a PolymorphicRecord honours "$type".
template <RecordPointer P>
void ReadValue(const Json& value, P& out, const std::string& where) {
    using T = typename P::element_type;
    if constexpr (std::is_base_of_v<PolymorphicRecord, T>) {
        out = ReadPolymorphic<T>(value, where);
    } else {
        auto made = std::make_unique<T>();
        ReadValue(value, *made, where);
        out = std::move(made);
    }
}

// Lists are read whole into a new list; every element must be valid (a null element is an error).
template <class T>
void ReadValue(const Json& value, std::vector<T>& out, const std::string& where) {
    if (!value.is_array()) ThrowKindMismatch(where, "array", value);
    std::vector<T> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        ReadValue(value[i], item, Element(where, i));
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

template <class T>
void ReadValue(const Json& value, std::map<std::string, T>& out, const std::string& where) {
    if (!value.is_object()) ThrowKindMismatch(where, "object", value);
    std::map<std::string, T> items;
    for (const auto& [key, element] : value.items()) {
        T item{};
        ReadValue(element, item, Field(where, key));
        items.emplace(key, std::move(item));
    }
    out = std::move(items);
}

// Reads member `key` of `obj` into `out`; `where` locates `obj` ("Levels/level1", "game-data: levelData").
template <class T>
void Read(const Json& obj, const char* key, T& out, const std::string& where) {
    if (!obj.is_object()) ThrowKindMismatch(where, "object", obj);
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (detail::ReadPlain(*it, out)) return;
    ReadValue(*it, out, Field(where, key));
}

namespace detail {
// As Read, refusing a value outside [min, max]; `range` words the bounds, built only for the message.
template <class T, class Range>
void ReadBounded(const Json& obj, const char* key, T& out, T min, T max, const Range& range,
                 const std::string& where) {
    if (!obj.is_object()) ThrowKindMismatch(where, "object", obj);
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    T value{};
    if (ReadPlain(*it, value) && value >= min && value <= max) {
        out = value;
        return;
    }
    const std::string at = Field(where, key);
    ReadValue(*it, value, at);
    if (!(value >= min && value <= max)) ThrowOutOfRange(at, range(), *it);
    out = value;
}
} // namespace detail

// As Read, for an integer that must lie from `min` to `max` (sizes and cell indices, so that nothing
// later allocates or sums past what a grid can hold).
template <Integer T>
void ReadInRange(const Json& obj, const char* key, T& out, T min, T max, const std::string& where) {
    detail::ReadBounded(
        obj, key, out, min, max,
        [&] { return "integer from " + std::to_string(min) + " to " + std::to_string(max); }, where);
}

// As Read, for a tunable number that must lie from `min` to `max` (speeds, durations, capacities), so that
// nothing later divides by zero or casts a value no integer holds. `range` words the bounds for the message.
template <std::floating_point T>
void ReadInRange(const Json& obj, const char* key, T& out, T min, T max, const char* range,
                 const std::string& where) {
    detail::ReadBounded(
        obj, key, out, min, max, [range] { return std::string(range); }, where);
}

// As Read, for an enumeration whose valid values run from `first` to `last`.
template <Enumeration E>
void ReadEnum(const Json& obj, const char* key, E& out, E first, E last, const std::string& where) {
    if (!obj.is_object()) ThrowKindMismatch(where, "object", obj);
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    E value{};
    using U = std::underlying_type_t<E>;
    if (detail::ReadPlain(*it, value) && static_cast<U>(value) >= static_cast<U>(first) &&
        static_cast<U>(value) <= static_cast<U>(last)) {
        out = value;
        return;
    }
    ReadValue(*it, value, Field(where, key));
    if (static_cast<U>(value) < static_cast<U>(first) || static_cast<U>(value) > static_cast<U>(last))
        ThrowOutOfRange(Field(where, key),
                        "value from " + std::to_string(static_cast<U>(first)) + " to " +
                            std::to_string(static_cast<U>(last)),
                        *it);
    out = value;
}

} // namespace engine::json
