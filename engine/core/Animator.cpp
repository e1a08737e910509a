/*
 * Swings the object on a sine wave driven by a phase from 0 to 1. Each pose is worked out from the
 * one stored in Awake, not from the last frame's, so rounding errors do not pile up.
 */
#include "engine/core/Animator.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

void Animator::Awake()
{
    initialPosition = GetTransform().LocalPosition();
    initialRotation = GetTransform().LocalRotation();
}

void Animator::Rebind()
{
    phase = 0.0f;
    GetTransform().SetLocalPosition(initialPosition);
    GetTransform().SetLocalRotation(initialRotation);
}

void Animator::Update()
{
    if (!Enabled || CycleSeconds <= 0.0f)
        return;
    // Dropping whole cycles keeps the phase small and precise: 0.9 plus 0.2 becomes 0.1.
    phase = std::fmod(phase + Time().DeltaTime() / CycleSeconds, 1.0f);
    const float swing = std::sin(phase * glm::two_pi<float>());
    GetTransform().SetLocalPosition(initialPosition + PositionAmplitude * swing);
    // Multiplied on the right, the swing turns about the axes of the resting pose.
    GetTransform().SetLocalRotation(initialRotation * glm::quat(glm::radians(RotationAmplitude * swing)));
}
