/*
 * Turns a delayed call into a routine that waits, then calls.
 */
#include "effects/TimerUtility.h"

#include "engine/core/Awaiters.h"

namespace Utility
{

RoutineHandle TimerUtility::TimerWait(float time, std::function<void()> callback)
{
    return StartRoutine(WaitForAction(time, std::move(callback)));
}

// Taken by value, so the coroutine's frame owns the callback while it waits.
Routine TimerUtility::WaitForAction(float time, std::function<void()> callback)
{
    co_await WaitForSeconds(time);
    if (callback)
        callback();
}
} // namespace Utility
