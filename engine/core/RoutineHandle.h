#pragma once

#include <memory>

#include "engine/core/RoutineScheduler.h"

// What StartRoutine returns: a weak view of a started routine.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    // True until the routine ends or is stopped.
    bool IsRunning() const
    {
        const auto alive = state.lock();
        return alive && !alive->IsStopped && !alive->IsFinished;
    }
    // Stops the routine as StopAllRoutines would stop it, alone.
    void Stop() const
    {
        if (const auto alive = state.lock())
            alive->Scheduler->Stop(*alive);
    }

private:
    std::weak_ptr<RoutineState> state;
};
