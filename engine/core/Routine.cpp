/*
 * Passes control between nested routines: awaiting jumps into the inner frame, and finishing jumps
 * back through Continuation, so a whole chain shares the State of the routine that was started.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineFramePool.h"
#include "engine/core/RoutineScheduler.h"

void* Routine::promise_type::operator new(std::size_t size)
{
    return RoutineFramePool::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    RoutineFramePool::Release(frame, size);
}

Routine Routine::promise_type::get_return_object()
{
    return Routine(Handle::from_promise(*this));
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> self) noexcept
{
    promise_type& promise = self.promise();
    if (promise.Continuation)
        return promise.Continuation;
    // Reached only with no Continuation, so the end of an awaited routine does not mark the
    // started one finished.
    if (promise.State != nullptr)
        promise.State->IsFinished = true;
    return coro::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle)
        handle.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept
{
    promise_type& promise = handle.promise();
    // Set before the inner frame first runs, so its own waits and nested awaits find the started
    // routine.
    promise.State = caller.promise().State;
    promise.Continuation = caller;
    // Returning the handle resumes it in place of the caller, without a nested resume call.
    return handle;
}
