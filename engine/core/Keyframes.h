#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// The keys of a curve over time, sorted by time (keys of one time keep the order they were
// given in), and the one way such a curve is sampled: the first key's value up to its time,
// the last key's from its time on, and between two keys their blend. The engine's curves
// (AnimationCurve, Gradient) are keys of their own type on it; a key has a float Time and a
// Value.
template <class Key> class Keyframes
{
public:
    Keyframes() = default;
    // Keys in any order.
    explicit Keyframes(std::vector<Key> unsorted) : keys(std::move(unsorted))
    {
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
    }

    const std::vector<Key>& Keys() const { return keys; }

    // The value at `time`: `none` with no keys, and between two keys `blend(before, after, t)`,
    // t the way from one to the other (from 0, below 1). A time that is no number reads as
    // the first key.
    template <class Value, class Blend> Value Sample(float time, Value none, Blend blend) const
    {
        if (keys.empty())
            return none;
        if (!(time > keys.front().Time))
            return keys.front().Value;
        if (time >= keys.back().Time)
            return keys.back().Value;
        const auto next =
            std::upper_bound(keys.begin(), keys.end(), time, [](float at, const Key& key) { return at < key.Time; });
        const Key& after = *next;
        const Key& before = *(next - 1);
        return blend(before, after, (time - before.Time) / (after.Time - before.Time));
    }

private:
    std::vector<Key> keys;
};
