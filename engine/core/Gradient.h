#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Keyframes.h"

// A colour gradient over 0..1: colour keys blended linearly between them, clamped outside.
class Gradient
{
public:
    struct Key
    {
        float Time = 0.0f;
        Color Value{1.0f};
    };

    Gradient() = default;
    // Keys in any order; they are sorted by time.
    explicit Gradient(std::vector<Key> keys);

    // White when the gradient has no keys.
    Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys.Keys(); }

private:
    Keyframes<Key> keys;
};
