#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/time/date_time.h"
#include "tutorial/scripted/ftue_json.h"

namespace Kiln::FTUE {

// Progress of one started action; saved with the tutorial state. Dates are packed local date-times.
class ActionProgress {
public:
    ActionProgress() = default;
    // A record started now: both dates are the current local time.
    static ActionProgress StartNow(const std::string& actionId, float startPlaytime,
                                   const std::string& versionCode);

    const std::string& ActionId() const { return _actionId; }
    const std::string& LastVersionCode() const { return _lastVersionCode; }
    engine::DateTime LastUpdateDate() const;
    engine::DateTime StartDate() const;
    std::int64_t PackedStartDate() const { return _startDate; }
    float StartPlaytime() const { return _startPlaytime; }

    // A tracker-defined value, or nothing when missing.
    std::optional<Json> operator[](const std::string& dataKey) const;
    // Stores a tracker-defined value, stamps the change and reports it.
    void SetValue(const std::string& dataKey, Json value, const std::string& versionCode);
    const Json& Metadata() const { return _metadata; }

    engine::Event<const ActionProgress&> ProgressUpdated;

    void ToJson(Json& out) const;
    void FromJson(const Json& in, const std::string& where);

private:
    std::string _actionId;
    std::string _lastVersionCode;
    std::int64_t _lastUpdateDate = 0;
    std::int64_t _startDate = 0;
    float _startPlaytime = 0.0f;
    Json _metadata = Json::object();
};

// Packs and unpacks local date-times with the engine clock's offset from UTC.
std::int64_t PackLocalNow();
engine::DateTime UnpackLocal(std::int64_t packed);

} // namespace Kiln::FTUE
