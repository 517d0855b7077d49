/*
 * Maps record types to the names stored in "$type" and back, through one shared list. Writing asks
 * TypeValueOf for a type's name; reading splits the text at its comma, finds the name and calls
 * that entry's factory. A type must therefore be added before it is written or read by name.
 */
#include "engine/json/json_types.h"

#include <algorithm>

namespace engine::json {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
} // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry; // built on first use, so registrations from static initializers are safe
    return registry;
}

bool TypeRegistry::Add(std::string name, std::type_index type, Factory create) {
    const Entry* byName = FindByName(name);
    const Entry* byType = FindByType(type);
    // Both lookups search the same vector, so equal addresses mean the very same entry; a known
    // name with a new type, or the reverse, gives false.
    if (byName || byType) return byName && byName == byType; // registering the same pair again is fine
    entries_.push_back({std::move(name), type, create});
    return true;
}

// The result points into entries_, so a later Add that grows the vector can leave it dangling.
const TypeRegistry::Entry* TypeRegistry::FindByName(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

const TypeRegistry::Entry* TypeRegistry::FindByType(std::type_index type) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
    return it == entries_.end() ? nullptr : &*it;
}

std::string TypeValueOf(std::type_index type) {
    const TypeRegistry::Entry* entry = TypeRegistry::Instance().FindByType(type);
    if (!entry)
        throw JsonError(std::string("record type ") + type.name() + " is not registered for \"$type\"");
    return entry->name + ", " + std::string(kModuleName);
}

std::unique_ptr<PolymorphicRecord> CreateFromTypeValue(const Json& typeValue, const std::string& where) {
    const std::string field = Field(where, "$type");
    if (!typeValue.is_string()) throw JsonError(field + ": expected string, got " + KindName(typeValue));
    const std::string& text = typeValue.get_ref<const std::string&>();
    const auto comma = text.find(',');
    // Without a comma, find gives npos and substr takes the whole text; "Dock , Crateworks" gives
    // the name "Dock" and the module "Crateworks".
    const std::string_view name = Trim(std::string_view(text).substr(0, comma));
    const std::string_view module =
        comma == std::string::npos ? kModuleName : Trim(std::string_view(text).substr(comma + 1));
    // Another module's name is never looked up, even if registered here, and ends in the unknown
    // type error below.
    const TypeRegistry::Entry* entry =
        module == kModuleName ? TypeRegistry::Instance().FindByName(name) : nullptr;
    if (!entry) throw JsonError(field + ": unknown type \"" + text + "\"");
    return entry->create();
}

} // namespace engine::json
