/*
 * Reaches the scene, clock and scheduler through the owning object, and keeps track of the
 * routines this component started. The list holds weak references, so it does not keep a finished
 * routine's state alive.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

Component::~Component()
{
    // A routine left running could resume into a destroyed component.
    StopAllRoutines();
}

Transform& Component::GetTransform() const
{
    // Not usable in a constructor, where gameObject is still null; the same goes for the accessors
    // below.
    return gameObject->GetTransform();
}

Scene& Component::GetScene() const
{
    return gameObject->GetScene();
}

const Clock& Component::Time() const
{
    return GetScene().GetEngine().GetClock();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!gameObject->ActiveInHierarchy())
    {
        Log::Error("StartRoutine refused: object '" + gameObject->GetName() +
                   "' is inactive; activate it before starting routines on it");
        return {};
    }
    // Sweeps out routines whose state is gone; otherwise the list would grow with each start.
    std::erase_if(routines, [](const auto& weak) { return weak.expired(); });
    routines.push_back(GetScene().GetEngine().Routines().Start(*this, std::move(routine)));
    return RoutineHandle(routines.back());
}

void Component::StopAllRoutines()
{
    // The list is moved out first, so that anything a stop sets off can change routines without
    // disturbing this loop.
    auto stopping = std::move(routines);
    routines.clear();
    for (const auto& weak : stopping)
    {
        // lock gives null for a state already gone and otherwise keeps it alive through Stop.
        if (const auto state = weak.lock())
            state->Scheduler->Stop(*state);
    }
}

bool Component::IsRunningRoutine() const
{
    return std::any_of(routines.begin(), routines.end(), [](const auto& weak) {
        const auto state = weak.lock();
        return state && state->IsRunning;
    });
}
