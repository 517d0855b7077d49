#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/json/json.h"

namespace engine::json {

// Base of records stored through a member whose declared type may differ from the actual one
// (a level's "gameData", the docks in "gridObjects"). Such a member is written with a first member
// "$type": "<TypeName>, Crateworks" exactly when the actual type differs from the declared one.
// A declared type that is abstract can only be read when "$type" is present.
class PolymorphicRecord {
public:
    virtual ~PolymorphicRecord() = default;
    // Adds this record's members to `out` (an object that may already hold "$type").
    virtual void WriteJson(Json& out) const = 0;
    // Reads the members present in `in`; members that are missing keep their current values.
    virtual void ReadJson(const Json& in, const std::string& where) = 0;
};

namespace detail {
template <class T>
inline constexpr bool kIsOwningPointer = false;
template <class T>
inline constexpr bool kIsOwningPointer<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kIsOwningPointer<std::unique_ptr<T>> = true;
} // namespace detail

// The code module named after the type in "$type" values.
inline constexpr std::string_view kModuleName = "Crateworks";

// Record types by name, for "$type". Process-wide; types register once, usually from the .cpp that
// defines their members: `static const bool registered =
// json::RegisterType<GODataTruckSupply>("GODataTruckSupply");`
class TypeRegistry {
public:
    using Factory = std::unique_ptr<PolymorphicRecord> (*)();
    struct Entry {
        std::string name;
        std::type_index type;
        Factory create;
    };

    static TypeRegistry& Instance();

    // False (and nothing changes) when the name or the type is already taken by something else.
    bool Add(std::string name, std::type_index type, Factory create);
    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByType(std::type_index type) const;

private:
    std::vector<Entry> entries_;
};

template <class T>
bool RegisterType(std::string name) {
    static_assert(std::is_base_of_v<PolymorphicRecord, T> && std::is_default_constructible_v<T>,
                  "registered types derive from PolymorphicRecord and have a default constructor");
    return TypeRegistry::Instance().Add(
        std::move(name), typeid(T), [] { return std::unique_ptr<PolymorphicRecord>(std::make_unique<T>()); });
}

// "$type" value of a registered type; throws JsonError for a type that is not registered.
std::string TypeValueOf(std::type_index type);

// Makes the record a "$type" value names ("Name, Crateworks" or a bare "Name"); `where` is the
// location of the object holding it. Throws JsonError for anything else.
std::unique_ptr<PolymorphicRecord> CreateFromTypeValue(const Json& typeValue, const std::string& where);

// Reads a polymorphic object: creates the type "$type" names (it must be a Declared), or a Declared
// when "$type" is absent and Declared is concrete; then lets it read its members.
template <class Declared>
std::unique_ptr<Declared> ReadPolymorphic(const Json& value, const std::string& where) {
    static_assert(std::is_base_of_v<PolymorphicRecord, Declared>);
    if (!value.is_object()) throw JsonError(where + ": expected object, got " + KindName(value));
    std::unique_ptr<Declared> made;
    if (const auto it = value.find("$type"); it != value.end()) {
        std::unique_ptr<PolymorphicRecord> created = CreateFromTypeValue(*it, where);
        auto* typed = dynamic_cast<Declared*>(created.get());
        if (!typed)
            throw JsonError(Field(where, "$type") + ": type \"" + it->template get<std::string>() +
                            "\" does not fit this member");
        created.release();
        made.reset(typed);
    } else {
        if constexpr (std::is_abstract_v<Declared>)
            throw JsonError(where + ": missing \"$type\" (needed to know which record to create)");
        else
            made = std::make_unique<Declared>();
    }
    made->ReadJson(value, where);
    return made;
}

// Writes a polymorphic object whose declared type is Declared; "$type" comes first when needed.
template <class Declared>
Json WritePolymorphic(const Declared& value) {
    static_assert(std::is_base_of_v<PolymorphicRecord, Declared>);
    Json out = Json::object();
    if (typeid(value) != typeid(Declared)) out["$type"] = TypeValueOf(typeid(value));
    value.WriteJson(out);
    return out;
}

} // namespace engine::json
