/*
 * Keeps the record of one action: when it began, when and under which version code it last
 * changed, and free-form data stored by key. StartNow fills a fresh record and FromJson restores a
 * stored one; after that, SetValue is the way data gets in, and it announces the change through
 * ProgressUpdated. Dates are held as packed integers and turned into date-times on request.
 */
#include "tutorial/scripted/action_progress.h"

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace Kiln::FTUE {

std::int64_t PackLocalNow() {
    auto& clock = engine::Engine::Current().clock();
    return clock.Now().ToBinary(clock.UtcOffsetHours());
}

engine::DateTime UnpackLocal(std::int64_t packed) {
    return engine::DateTime::FromBinary(packed, engine::Engine::Current().clock().UtcOffsetHours());
}

ActionProgress ActionProgress::StartNow(const std::string& actionId, float startPlaytime,
                                        const std::string& versionCode) {
    ActionProgress progress;
    progress._actionId = actionId;
    progress._lastVersionCode = versionCode;
    // One clock reading serves both dates, so a fresh record starts with exactly equal start and
    // update dates.
    progress._startDate = progress._lastUpdateDate = PackLocalNow();
    progress._startPlaytime = startPlaytime;
    return progress;
}

engine::DateTime ActionProgress::LastUpdateDate() const {
    return UnpackLocal(_lastUpdateDate);
}
engine::DateTime ActionProgress::StartDate() const {
    return UnpackLocal(_startDate);
}

std::optional<Json> ActionProgress::operator[](const std::string& dataKey) const {
    auto it = _metadata.find(dataKey);
    if (it == _metadata.end()) return std::nullopt;
    return *it;
}

void ActionProgress::SetValue(const std::string& dataKey, Json value, const std::string& versionCode) {
    _metadata[dataKey] = std::move(value);
    _lastUpdateDate = PackLocalNow();
    _lastVersionCode = versionCode;
    // Raised last, so handlers already see the new value, update date and version code.
    ProgressUpdated.Invoke(*this);
}

void ActionProgress::ToJson(Json& out) const {
    using engine::json::Write;
    Write(out, "_actionId", _actionId);
    Write(out, "_lastVersionCode", _lastVersionCode);
    Write(out, "_lastUpdateDate", _lastUpdateDate);
    Write(out, "_startDate", _startDate);
    Write(out, "_startPlaytime", _startPlaytime);
    Write(out, "_metadata", _metadata);
}

void ActionProgress::FromJson(const Json& in, const std::string& where) {
    using engine::json::Read;
    Read(in, "_actionId", _actionId, where);
    Read(in, "_lastVersionCode", _lastVersionCode, where);
    Read(in, "_lastUpdateDate", _lastUpdateDate, where);
    Read(in, "_startDate", _startDate, where);
    Read(in, "_startPlaytime", _startPlaytime, where);
    Json metadata = Json::object();
    Read(in, "_metadata", metadata, where);
    // Lookups by string key need an object, so any other kind is refused before _metadata is
    // replaced.
    if (!metadata.is_object())
        engine::json::ThrowKindMismatch(engine::json::Field(where, "_metadata"), "object", metadata);
    _metadata = std::move(metadata);
}

} // namespace Kiln::FTUE
