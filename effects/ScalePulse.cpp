#include "effects/ScalePulse.h"

#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MoveTowards.h"

void ScalePulse::OnEnable()
{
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

Routine ScalePulse::IMoveUntil(glm::vec3 goal, bool growing)
{
    while (growing ? MTransform->LocalScale().x < goal.x : MTransform->LocalScale().x > goal.x)
    {
        MTransform->SetLocalScale(MoveTowards(MTransform->LocalScale(), goal, Speed * Time().DeltaTime()));
        co_await NextFrame();
    }
    MTransform->SetLocalScale(goal);
}
