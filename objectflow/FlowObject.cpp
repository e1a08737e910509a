/*
 * Records the values of one phase and restarts its progress; moving the coin is left to the
 * caller.
 */
#include "objectflow/FlowObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void FlowObject::Init(glm::vec3 phaseStart, glm::vec3 phaseTarget, float phaseSeconds, const AnimationCurve& x,
                      const AnimationCurve& y)
{
    startPosition = phaseStart;
    target = phaseTarget;
    speed = phaseSeconds;
    // Kept by address, so the curves must outlive the phase.
    curveX = &x;
    curveY = &y;
    startTime = 0.0f;
    // Measured from where the coin stands now, not from phaseStart, so the coin must be placed at
    // the start before this call.
    direction = phaseTarget - transform->Position();
}

void FlowObject::SetActive(bool state)
{
    transform->GetGameObject().SetActive(state);
}
