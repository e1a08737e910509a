#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// Plays a looping motion of its object's local pose while enabled: the object swings by
// PositionAmplitude and RotationAmplitude (Euler degrees) about the pose it had when the
// animator woke, once every CycleSeconds of game time. Rebind puts it back to that pose and
// starts the cycle over.
class Animator : public Component
{
public:
    bool Enabled = true;
    float CycleSeconds = 0.5f;
    glm::vec3 PositionAmplitude{0.0f};
    glm::vec3 RotationAmplitude{0.0f};

    void Rebind();

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 initialPosition{0.0f};
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float phase = 0.0f;
};
