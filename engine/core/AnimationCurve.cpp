/*
 * Finds the two keys around a time and blends their values and slopes with a cubic polynomial. The
 * constructor sorts the keys because the binary search in Evaluate depends on it.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys))
{
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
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
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().Time)
        return keys.front().Value;
    if (time >= keys.back().Time)
        return keys.back().Value;
    // The checks above leave a time strictly between the first and last keys, so next has a key
    // before it and is not end().
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float at, const Key& key) { return at < key.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.Time - a.Time;
    if (span <= 0.0f)
        return b.Value;
    const float t = (time - a.Time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Weights of the two values and two slopes. At t = 0.5 they are 0.5, 0.125, 0.5 and -0.125, so
    // EaseInOut gives 0.5.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time but t runs from 0 to 1, hence the factor span.
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}
