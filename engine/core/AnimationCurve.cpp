/*
 * Evaluates a curve by blending the values and tangents of two neighbouring keys, which Keyframes
 * picks.
 */
#include "engine/core/AnimationCurve.h"

#include <utility>

AnimationCurve::AnimationCurve(std::vector<Key> unsorted) : keys(std::move(unsorted))
{
}

AnimationCurve AnimationCurve::Linear()
{
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

AnimationCurve AnimationCurve::EaseInOut()
{
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    return keys.Sample(time, 0.0f, [](const Key& a, const Key& b, float t) {
        // Tangents are slopes per unit of time; span scales them to the segment's 0 to 1
        // parameter.
        const float span = b.Time - a.Time;
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
        const float h10 = t3 - 2.0f * t2 + t;
        // EaseInOut at 0.25: 0.1875 - 0.03125 = 0.15625, the whole result, as its tangents are 0.
        const float h01 = -2.0f * t3 + 3.0f * t2;
        const float h11 = t3 - t2;
        return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
    });
}
