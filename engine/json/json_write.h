#pragma once
// Field writers: Write(obj, "key", value) sets member `key`, appending it after the members written
// before, so a record writes its members in declaration order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/json_types.h"

namespace engine::json {

// A record writes its members into an object (`ToJson`, or `WriteJson` for polymorphic records).
template <class T>
concept HasToJson = requires(const T& t, Json& j) {
    t.ToJson(j);
};
template <class T>
concept HasWriteJson = requires(const T& t, Json& j) {
    t.WriteJson(j);
};
template <class T>
concept WritableRecord = HasToJson<T> || HasWriteJson<T>;

// The double that prints as the float's shortest text, so 0.1f is written 0.1, not 0.10000000149011612.
double FloatForJson(float value);

namespace detail {
template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;
template <class T>
inline constexpr bool kIsStringMap = false;
template <class T>
inline constexpr bool kIsStringMap<std::map<std::string, T>> = true;
template <class T>
inline constexpr bool kAlwaysFalse = false;
} // namespace detail

// Enumerations as their integer values; empty pointers as null; a pointer to a PolymorphicRecord
// writes "$type" first when the record's actual type is not the pointer's declared type.
template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, Json>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return Json(value);
    else if constexpr (std::is_enum_v<T>)
        return Json(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T>)
        return Json(value);
    else if constexpr (std::is_same_v<T, float>)
        return Json(FloatForJson(value));
    else if constexpr (std::is_floating_point_v<T>)
        return Json(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return Json(value);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return Json(std::string(std::string_view(value)));
    else if constexpr (detail::kIsVector<T>) {
        Json out = Json::array();
        out.get_ref<Json::array_t&>().reserve(value.size());
        for (const auto& element : value)
            out.push_back(ToJsonValue(element));
        return out;
    } else if constexpr (detail::kIsStringMap<T>) {
        Json out = Json::object();
        for (const auto& [key, element] : value)
            out[key] = ToJsonValue(element);
        return out;
    } else if constexpr (detail::kIsOwningPointer<T>) {
        using E = typename T::element_type;
        if (!value) return Json(nullptr);
        if constexpr (std::is_base_of_v<PolymorphicRecord, E>)
            return WritePolymorphic<E>(*value);
        else
            return ToJsonValue(*value);
    } else if constexpr (WritableRecord<T>) {
        Json out = Json::object();
        if constexpr (HasToJson<T>)
            value.ToJson(out);
        else
            value.WriteJson(out);
        return out;
    } else {
        static_assert(detail::kAlwaysFalse<T>, "no JSON form for this type");
    }
}

// A member written again keeps its place and takes the new value. Room for members is made eight at a time
// and then doubled: a member's key is copied whenever the list moves.
template <class T>
void Write(Json& obj, const char* key, const T& value) {
    Json written = ToJsonValue(value);
    if (!obj.is_object()) {
        obj[key] = std::move(written); // null becomes an object; anything else is refused by the library
        return;
    }
    auto& members = obj.get_ref<Json::object_t&>();
    for (auto& member : members)
        if (member.first == key) {
            member.second = std::move(written);
            return;
        }
    if (members.size() == members.capacity()) members.reserve(members.size() < 8 ? 8 : members.size() * 2);
    members.emplace_back(key, std::move(written));
}

} // namespace engine::json
