/*
 * Scales a transform over several frames as a coroutine, x alone deciding when to stop.
 */
#include "engine/core/ScaleTowards.h"

#include "engine/core/Awaiters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Scene.h"

Routine ScaleTowards(Transform& target, glm::vec3 goal, float speed, bool growing)
{
    const Clock& clock = target.GetGameObject().GetScene().GetEngine().GetClock();
    while (growing ? target.LocalScale().x < goal.x : target.LocalScale().x > goal.x)
    {
        target.SetLocalScale(MoveTowards(target.LocalScale(), goal, speed * clock.DeltaTime()));
        co_await NextFrame();
    }
    // Brings y and z to the goal too, since x may get there first.
    target.SetLocalScale(goal);
}
