#pragma once

#include <glm/glm.hpp>

// Moves `current` toward `target` by at most `maxDelta` (a vector by its length), never past
// the target: what every animation of the production line steps with.
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (glm::abs(target - current) <= maxDelta)
        return target;
    return current + glm::sign(target - current) * maxDelta;
}

inline glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta)
{
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDelta || distance == 0.0f)
        return target;
    return current + toTarget / distance * maxDelta;
}
