#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace Kiln::Idle::ItemVisualization {

// One key of an authored curve: tangents are slopes (value per unit of time) on either side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// An authored curve: cubic Hermite between neighbouring keys, held at the first and last key's value
// outside their range. An infinite tangent on either side of a segment holds the left key's value
// (a stepped segment). Evaluation walks no heap memory and never allocates.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in ascending time order.
    // Keys are kept in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two points (both tangents the line's slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped blend between two points (flat tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}; tangents default to 0. Throws
    // engine::json::JsonError naming `where` and the field for a malformed curve or keys out of order.
    void FromJson(const engine::json::Json& in, const std::string& where);
    void ToJson(engine::json::Json& out) const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace Kiln::Idle::ItemVisualization
