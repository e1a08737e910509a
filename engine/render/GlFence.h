#pragma once

#include <cstdint>

// A fence in the GL command stream: set after the commands issued so far, waited on later
// until the GPU has passed it. Set after a present and waited on before the next frame's
// drawing, it keeps at most one frame queued in the driver. Needs the GL context current
// for its whole life.
class GlFence
{
public:
    // The longest wait, in nanoseconds: a GPU that never gets there must not hang the game.
    static constexpr std::uint64_t TimeoutNanoseconds = 1'000'000'000;

    GlFence() = default;
    GlFence(const GlFence&) = delete;
    GlFence& operator=(const GlFence&) = delete;
    ~GlFence();

    // Sets the fence after every command issued so far, in place of one not waited on.
    void Set();
    // Blocks until the GPU has passed the fence, or for TimeoutNanoseconds at most (the frame
    // then goes on late rather than never); the fence is gone after. Returns at once when
    // none is set.
    void Wait();

private:
    void Release();

    // The GLsync, kept opaque so that GL stays out of this header; null when none is set.
    void* sync = nullptr;
};
