/*
 * Evaluates keyframed curves and reads and writes them as JSON. Evaluate handles the ends itself,
 * finds the two keys around the time by binary search and leaves the blend between them to
 * Hermite. All of this rests on keys_ being sorted by time: the constructor sorts what it is
 * given, while FromJson refuses input that is out of order.
 */
#include "game/items/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::Idle::ItemVisualization {

namespace json = engine::json;

namespace {

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // An infinite tangent would turn the weighted sum below into infinity or NaN, so the segment
    // becomes a step.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // s runs from 0 to 1 across the segment while tangents are per unit of time, hence the factor
    // span on both tangent terms. From (0, 0) to (2, 10) with flat tangents, time 0.5 gives s =
    // 0.25, h01 = 0.15625 and a result of 1.5625.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Tangents may be authored as "Infinity" strings for stepped keys; plain numbers otherwise.
void ReadTangent(const json::Json& key, const char* name, float& out, const std::string& where) {
    const auto it = key.find(name);
    if (it == key.end() || it->is_null()) return;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        if (text == "Infinity" || text == "-Infinity") {
            out = text[0] == '-' ? -INFINITY : INFINITY;
            return;
        }
        throw json::JsonError(json::Field(where, name) + ": expected number or \"Infinity\", got \"" + text +
                              "\"");
    }
    json::Read(key, name, out, where);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys that share a time keep their given order; at such a time between the ends,
    // Evaluate returns the value of the last of them.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // The slope stays right when the ends are given in reverse, since both differences change
    // sign; equal times would divide by zero and get slope 0.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both range checks below, and the search would then return end().
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly later than `time`; the range checks above keep it inside (0, size).
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return Hermite(*(next - 1), *next, time);
}

void AnimationCurve::FromJson(const json::Json& in, const std::string& where) {
    const auto list = in.find("keys");
    if (list == in.end() || list->is_null()) return;
    const std::string at = json::Field(where, "keys");
    if (!list->is_array()) throw json::JsonError(at + ": expected array, got " + json::KindName(*list));
    // Collected aside so that an error in a later entry leaves the current keys untouched.
    std::vector<Keyframe> keys;
    keys.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json::Json& entry = (*list)[i];
        const std::string keyAt = json::Element(at, i);
        if (!entry.is_object())
            throw json::JsonError(keyAt + ": expected object, got " + json::KindName(entry));
        Keyframe key;
        json::Read(entry, "time", key.time, keyAt);
        json::Read(entry, "value", key.value, keyAt);
        ReadTangent(entry, "inTangent", key.inTangent, keyAt);
        ReadTangent(entry, "outTangent", key.outTangent, keyAt);
        // Tested before the order, because a NaN time would pass the comparison below. Tangents
        // are left out, as infinity is valid for them.
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            throw json::JsonError(keyAt + ": time and value must be finite numbers");
        if (!keys.empty() && key.time <= keys.back().time)
            throw json::JsonError(json::Field(keyAt, "time") +
                                  ": keys must be in ascending time order, got " + std::to_string(key.time) +
                                  " after " + std::to_string(keys.back().time));
        keys.push_back(key);
    }
    keys_ = std::move(keys);
}

void AnimationCurve::ToJson(json::Json& out) const {
    // JSON has no number for infinity, so it is written as the text that ReadTangent accepts.
    const auto tangent = [](float t) {
        return std::isinf(t) ? json::Json(t > 0 ? "Infinity" : "-Infinity")
                             : json::Json(json::FloatForJson(t));
    };
    json::Json keys = json::Json::array();
    for (const Keyframe& k : keys_) {
        json::Json key = json::Json::object();
        key["time"] = json::FloatForJson(k.time);
        key["value"] = json::FloatForJson(k.value);
        key["inTangent"] = tangent(k.inTangent);
        key["outTangent"] = tangent(k.outTangent);
        keys.push_back(std::move(key));
    }
    out["keys"] = std::move(keys);
}

} // namespace Kiln::Idle::ItemVisualization
