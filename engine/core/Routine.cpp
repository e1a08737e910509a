#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

Routine Routine::promise_type::get_return_object()
{
    return Routine(Handle::from_promise(*this));
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept
{
    promise_type& promise = self.promise();
    if (promise.Continuation)
        return promise.Continuation;
    if (promise.State != nullptr)
        promise.State->IsFinished = true;
    return std::noop_coroutine();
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

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept
{
    promise_type& promise = handle.promise();
    promise.State = caller.promise().State;
    promise.Continuation = caller;
    return handle;
}
