#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/date_time.h"

// One running booster. Shared by the level data's list of active boosters and the tracker, so an
// extension of the end time is seen by both.
class BoosterData {
public:
    static constexpr const char* IndexKey = "index";

    std::string id; // the booster upgrade's id
    // Packed UTC end time (DateTime::ToBinary: ticks + 2^62).
    std::int64_t endTimestamp = 0;
    // Only "index" is used: the target dock's grid index, as text when the caller chose the dock and as a
    // number when it was picked at random. Written back in the form it has.
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();

    BoosterData() = default;
    BoosterData(std::string id_, const engine::DateTime& endTimeUtc) : id(std::move(id_)) {
        SetEndTime(endTimeUtc);
    }

    engine::DateTime EndTime() const { return engine::DateTime::FromBinary(endTimestamp); }
    void SetEndTime(const engine::DateTime& endTimeUtc) { endTimestamp = endTimeUtc.ToBinary(); }

    // "index" in either form as a 32-bit integer; absent when missing or not a whole 32-bit number.
    std::optional<std::int32_t> Index() const;
    bool HasIndex() const { return metadata.is_object() && metadata.contains(IndexKey); }
    void SetIndexText(std::int32_t index) { metadata[IndexKey] = std::to_string(index); }
    void SetIndexNumber(std::int32_t index) { metadata[IndexKey] = index; }

    // {"id", "endTimestamp", "metadata"}. Reading rejects an "index" that is not a 32-bit integer.
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);
};

using BoosterDataPtr = std::shared_ptr<BoosterData>;
