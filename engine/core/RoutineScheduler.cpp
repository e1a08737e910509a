/*
 * Runs coroutines piecewise on the game clock. Start resumes a routine at once; an awaiter then
 * calls Suspend to record the innermost frame and its wait, and ResumeDue resumes the leaves that
 * IsDue accepts. Stopping and finishing both end in DestroyFrames, while the state itself leaves
 * the list in ResumeDue's closing sweep.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"

RoutineState::~RoutineState()
{
    DestroyFrames();
}

void RoutineState::Suspend(coro::coroutine_handle<> leaf, RoutineWait wait)
{
    Leaf = leaf;
    Wait = std::move(wait);
    Wait.SuspendedInFrame = Scheduler->GetClock().FrameCount();
}

void RoutineState::DestroyFrames()
{
    // Root is cleared before the destroy, so a re-entrant call from a local's destructor finds
    // nothing to destroy twice.
    if (Root)
        std::exchange(Root, {}).destroy();
    Leaf = {};
    Wait = {};
}

RoutineScheduler::~RoutineScheduler()
{
    for (auto& state : states)
        state->DestroyFrames();
}

std::weak_ptr<RoutineState> RoutineScheduler::Start(Component& owner, Routine routine)
{
    auto state = std::make_shared<RoutineState>();
    state->Scheduler = this;
    state->Owner = &owner;
    state->Root = routine.Release();
    if (!state->Root)
        return {};
    state->Root.promise().State = state.get();
    states.push_back(state);
    Run(state, state->Root);
    return state;
}

void RoutineScheduler::Stop(RoutineState& state)
{
    state.IsStopped = true;
    // A frame cannot be destroyed while it executes; Run does it once resume returns.
    if (!state.IsRunning)
        state.DestroyFrames();
}

void RoutineScheduler::Run(const std::shared_ptr<RoutineState>& state, coro::coroutine_handle<> frame)
{
    state->IsRunning = true;
    frame.resume();
    state->IsRunning = false;
    if (state->IsStopped || state->IsFinished)
    {
        // A finished routine is marked stopped too, since the sweep in ResumeDue tests only that
        // flag.
        state->IsStopped = true;
        state->DestroyFrames();
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const
{
    // A wait begun in frame 10 is first examined in frame 11.
    if (state.IsStopped || state.IsRunning || !state.Leaf || clock.FrameCount() <= state.Wait.SuspendedInFrame)
        return false;
    switch (state.Wait.Kind)
    {
    case RoutineWait::eKind::SECONDS:
        return clock.GameTime() + Clock::Tolerance >= state.Wait.ResumeAtGameTime;
    case RoutineWait::eKind::NEXT_FRAME:
        return true;
    case RoutineWait::eKind::CONDITION:
        return state.Wait.Condition();
    case RoutineWait::eKind::NONE:
        break;
    }
    return false;
}

void RoutineScheduler::ResumeDue()
{
    // Routines started during this phase are appended and wait for a later frame.
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The copy keeps the state valid if the routine starts another and the vector reallocates.
        const std::shared_ptr<RoutineState> state = states[i];
        if (IsDue(*state))
            Run(state, std::exchange(state->Leaf, {}));
    }
    std::erase_if(states, [](const auto& state) { return state->IsStopped; });
}

std::size_t RoutineScheduler::CountWaiting(RoutineWait::eKind kind) const
{
    std::size_t count = 0;
    for (const auto& state : states)
    {
        if (state != nullptr && !state->IsFinished && !state->IsStopped && state->Wait.Kind == kind)
            ++count;
    }
    return count;
}
