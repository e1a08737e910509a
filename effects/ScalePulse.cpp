/*
 * Ties the scale routine to the object being shown, so each showing begins at the same size.
 */
#include "effects/ScalePulse.h"

#include "engine/core/GameObject.h"

void ScalePulse::OnEnable()
{
    // Set before StartRoutine, which runs IScale at once up to its first wait.
    MTransform = &GetTransform();
    MTransform->SetLocalScale(glm::vec3(DefaultScale));
    StopAllRoutines();
    StartRoutine(IScale());
}

void ScalePulse::OnDisable()
{
    StopAllRoutines();
    GetTransform().SetLocalScale(glm::vec3(DefaultScale));
}
