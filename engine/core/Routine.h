#pragma once

#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

struct RoutineState;

// A timed routine: a C++20 coroutine that the frame loop resumes. Write it as a member
// function returning Routine, start it with Component::StartRoutine, and inside it wait with
//     co_await WaitForSeconds(1.0f);      co_await NextFrame();
//     co_await WaitUntil([&] { ... });    co_await WaitWhile([&] { ... });
//     co_await IOtherRoutine();           // runs the other routine to its end
// A Routine is move-only and has one resumer. Created suspended; it runs only once started or
// awaited. Destroying a Routine that still owns its frame destroys the frame (and so every
// routine it is awaiting) without resuming it.
class [[nodiscard]] Routine
{
public:
    struct promise_type
    {
        // The started routine this frame belongs to; set by StartRoutine or by awaiting.
        RoutineState* State = nullptr;
        // The routine awaiting this one, resumed the moment this one ends.
        coro::coroutine_handle<> Continuation;

        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            // Hands control to the awaiting routine, if any; otherwise the started routine ends.
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };

        // Frames come from the routine frame pool, not straight from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game code raises nothing; an exception escaping a routine is a programming error.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    friend struct promise_type;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it at once, as part of the caller's routine; the caller resumes
    // in the frame the awaited routine ends (at once, if it ends without waiting).
    bool await_ready() const noexcept { return !handle || handle.done(); }
    coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    // Engine only: takes the frame out of this Routine; the caller now owns it.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};
