#pragma once

#include <glm/vec3.hpp>

class AnimationCurve;
class Transform;

// One coin of a flow and the phase it is in: it goes from startPosition to target as its
// progress runs from 0 to 1, x and y each along their own curve.
class FlowObject
{
public:
    explicit FlowObject(Transform& coin) : transform(&coin) {}

    // Starts a phase toward `target` from `startPosition`, lasting `speed` seconds.
    void Init(glm::vec3 startPosition, glm::vec3 target, float speed, const AnimationCurve& curveX,
              const AnimationCurve& curveY);
    void SetActive(bool state);

    glm::vec3 target{0.0f};
    Transform* transform;
    glm::vec3 startPosition{0.0f};
    glm::vec3 direction{0.0f};
    // Progress of the phase: 0 at its start, 1 at its end; it keeps growing past 1.
    float startTime = 0.0f;
    const AnimationCurve* curveX = nullptr;
    const AnimationCurve* curveY = nullptr;
    // Duration of the phase, seconds.
    float speed = 1.0f;
};
