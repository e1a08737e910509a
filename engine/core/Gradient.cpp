/*
 * Blends a colour between neighbouring keys; Evaluate relies on the time order that the
 * constructor sets up.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

#include <glm/glm.hpp>

Gradient::Gradient(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys))
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

Color Gradient::Evaluate(float time) const
{
    if (keys.empty())
        return Color(1.0f);
    if (time <= keys.front().Time)
        return keys.front().Value;
    if (time >= keys.back().Time)
        return keys.back().Value;
    // After the two end checks a numeric time lies strictly between the first and last key, so
    // next has a key before it. With keys at 0.2 and 0.6, time 0.3 gives t = 0.1 / 0.4 = 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float at, const Key& key) { return at < key.Time; });
    const Key& after = *next;
    const Key& before = *(next - 1);
    const float span = after.Time - before.Time;
    const float t = span > 0.0f ? (time - before.Time) / span : 1.0f;
    return glm::mix(before.Value, after.Value, t);
}
