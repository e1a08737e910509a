#pragma once

#include <vector>

#include "engine/core/Keyframes.h"

// An authored curve: keyframes with tangents, evaluated as cubic Hermite segments between
// them and held flat outside the first and last key.
class AnimationCurve
{
public:
    struct Key
    {
        float Time = 0.0f;
        float Value = 0.0f;
        // Slopes (value per unit of time) leaving the key to the left and to the right.
        float InTangent = 0.0f;
        float OutTangent = 0.0f;
    };

    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    // A straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();
    // From (0, 0) to (1, 1), flat at both ends.
    static AnimationCurve EaseInOut();

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys.Keys(); }

private:
    Keyframes<Key> keys;
};
