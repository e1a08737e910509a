#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

// What a routine can wait for. Each is [[nodiscard]] and non-copyable: write it straight after
// co_await. No wait resumes in the frame it began; the earliest is the next frame's routine
// phase (after Update, before LateUpdate).

// Resumes in the first frame by which at least `seconds` of game time have passed. Follows
// the time scale: stands still while it is 0.
class [[nodiscard]] WaitForSeconds
{
public:
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    WaitForSeconds(const WaitForSeconds&) = delete;
    WaitForSeconds& operator=(const WaitForSeconds&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

private:
    float seconds;
};

// Resumes in the next frame, whatever the time scale.
class [[nodiscard]] NextFrame
{
public:
    NextFrame() = default;
    NextFrame(const NextFrame&) = delete;
    NextFrame& operator=(const NextFrame&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Goes on at once if the condition already holds; otherwise resumes in the first frame whose
// routine phase finds it true. Checked once per frame, whatever the time scale.
class [[nodiscard]] WaitUntil
{
public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition;
};

// Goes on once the condition no longer holds: WaitUntil of its negation.
class [[nodiscard]] WaitWhile
{
public:
    explicit WaitWhile(std::function<bool()> condition)
        : until([condition = std::move(condition)] { return !condition(); })
    {
    }
    WaitWhile(const WaitWhile&) = delete;
    WaitWhile& operator=(const WaitWhile&) = delete;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) { return until.await_suspend(routine); }
    void await_resume() const noexcept {}

private:
    WaitUntil until;
};
