/*
 * Leaves sorting and key lookup to Keyframes, supplying white for no keys and a per-channel linear
 * mix.
 */
#include "engine/core/Gradient.h"

#include <utility>

#include <glm/glm.hpp>

Gradient::Gradient(std::vector<Key> unsorted) : keys(std::move(unsorted))
{
}

Color Gradient::Evaluate(float time) const
{
    return keys.Sample(time, Color(1.0f), [](const Key& before, const Key& after, float t) {
        return glm::mix(before.Value, after.Value, t);
    });
}
