/*
 * Converts a running booster to and from JSON and reads the "index" in its metadata, which may be
 * text or a number. Index and FromJson share one parser, so an index accepted on reading can also
 * be read back later.
 */
#include "game/economy/boosters/booster_data.h"

#include "engine/core/charconv.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {

std::optional<std::int32_t> IndexOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const char* begin = text.data();
        const char* end = begin + text.size();
        // std::from_chars takes no leading plus, so it is skipped here: "+12" gives 12.
        if (begin != end && *begin == '+') ++begin;
        std::int32_t number = 0;
        auto [stop, error] = std::from_chars(begin, end, number);
        // The whole text must be used up: "12a" stops early, while "" and "+" leave no digits, and
        // all three give no index. So does a number beyond 32 bits.
        if (begin == end || error != std::errc() || stop != end) return std::nullopt;
        return number;
    }
    if (!value.is_number()) return std::nullopt;
    try {
        std::int32_t number = 0;
        engine::json::ReadValue(value, number, "");
        return number;
    } catch (const engine::json::JsonError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::int32_t> BoosterData::Index() const {
    if (!HasIndex()) return std::nullopt;
    return IndexOf(metadata.at(IndexKey));
}

void BoosterData::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "id", id);
    engine::json::Write(out, "endTimestamp", endTimestamp);
    // The field is public and may hold something other than an object; an empty object is written
    // then.
    out["metadata"] = metadata.is_object() ? metadata : nlohmann::ordered_json::object();
}

void BoosterData::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "id", id, where);
    engine::json::Read(in, "endTimestamp", endTimestamp, where);
    // Read into a copy, so a rejected index leaves the current metadata as it was. The id and end
    // time have already been replaced by then.
    nlohmann::ordered_json read = metadata;
    engine::json::Read(in, "metadata", read, where);
    const std::string metadataWhere = engine::json::Field(where, "metadata");
    if (!read.is_object()) engine::json::ThrowKindMismatch(metadataWhere, "object", read);
    if (auto it = read.find(IndexKey); it != read.end() && !IndexOf(*it))
        engine::json::ThrowOutOfRange(engine::json::Field(metadataWhere, IndexKey),
                                      "32-bit integer or its decimal text", *it);
    metadata = std::move(read);
}
