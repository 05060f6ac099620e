#pragma once

// A curve of keys (time, value, in and out slopes) evaluated by cubic Hermite interpolation between
// neighbouring keys; before the first key and after the last the curve holds the end values. Used as a custom
// ease (time 0..1 to progress) and by effects that shape a value over time.

#include <vector>

namespace Corvella::Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Starts and ends with a flat slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const noexcept { return keys_; }
    bool Empty() const noexcept { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

} // namespace Corvella::Engine
