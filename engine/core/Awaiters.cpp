/*
 * Each awaiter describes its wait in a RoutineWait and passes it, with the coroutine handle, to
 * the routine's state.
 */
#include "engine/core/Awaiters.h"

#include "engine/core/Clock.h"
#include "engine/core/RoutineScheduler.h"

void WaitForSeconds::await_suspend(Routine::Handle routine) const
{
    RoutineState& state = *routine.promise().State;
    RoutineWait wait;
    wait.Kind = RoutineWait::eKind::SECONDS;
    // An absolute deadline on the game clock: 0.05 s asked for at 10 s gives 10.05.
    wait.ResumeAtGameTime = state.Scheduler->GetClock().GameTime() + seconds;
    state.Suspend(routine, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle routine) const
{
    RoutineWait wait;
    wait.Kind = RoutineWait::eKind::NEXT_FRAME;
    routine.promise().State->Suspend(routine, std::move(wait));
}

// Returning false resumes the coroutine at once; true leaves it suspended.
bool WaitUntil::await_suspend(Routine::Handle routine)
{
    RoutineState& state = *routine.promise().State;
    // A stopped routine must reach a suspension so that it can be destroyed.
    if (!state.IsStopped && condition())
        return false;
    RoutineWait wait;
    wait.Kind = RoutineWait::eKind::CONDITION;
    // The condition is moved out, so the awaiter serves one wait only.
    wait.Condition = std::move(condition);
    state.Suspend(routine, std::move(wait));
    return true;
}
