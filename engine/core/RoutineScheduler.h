#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

class Clock;
class Component;
class RoutineScheduler;

// What a suspended routine waits for; checked once per frame in the routine phase.
struct RoutineWait
{
    enum class eKind
    {
        NONE,
        SECONDS,
        NEXT_FRAME,
        CONDITION,
    };
    eKind Kind = eKind::NONE;
    // SECONDS: game time (Clock::GameTime) at or after which the routine resumes.
    double ResumeAtGameTime = 0.0;
    // CONDITION: the routine resumes in the first routine phase in which this returns true.
    std::function<bool()> Condition;
    // No wait resumes in the frame it began; the earliest is the next frame's routine phase.
    std::uint64_t SuspendedInFrame = 0;
};

// One started routine together with the routines it is awaiting.
struct RoutineState
{
    RoutineScheduler* Scheduler = nullptr;
    Component* Owner = nullptr;
    // The frame StartRoutine was given; destroying it destroys the whole chain.
    Routine::Handle Root;
    // The innermost suspended frame: the one the scheduler resumes.
    coro::coroutine_handle<> Leaf;
    RoutineWait Wait;
    bool IsRunning = false;
    bool IsStopped = false;
    bool IsFinished = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    // Awaiters only: record the wait and the frame to resume.
    void Suspend(coro::coroutine_handle<> leaf, RoutineWait wait);
    // Destroys every frame of the chain now; it never resumes.
    void DestroyFrames();
};

// Owns every started routine and resumes those whose wait is over, in the order they were
// started. Routines follow the game clock; see the awaiters for which clock each wait uses.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(const Clock& clock) : clock(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once, up to its first wait, and keeps it if it did not end there.
    std::weak_ptr<RoutineState> Start(Component& owner, Routine routine);

    // Stops a routine: its frames are destroyed now, or, if it is the one running at this
    // moment, as soon as it reaches its next wait. It never resumes.
    void Stop(RoutineState& state);

    // The routine phase of a frame: resumes every routine whose wait is over.
    void ResumeDue();

    const Clock& GetClock() const { return clock; }
    std::size_t Count() const { return states.size(); }
    // How many kept routines wait on a wait of `kind` now.
    std::size_t CountWaiting(RoutineWait::eKind kind) const;

private:
    void Run(const std::shared_ptr<RoutineState>& state, coro::coroutine_handle<> frame);
    bool IsDue(const RoutineState& state) const;

    const Clock& clock;
    std::vector<std::shared_ptr<RoutineState>> states;
};
