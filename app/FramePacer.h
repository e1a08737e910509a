#pragma once

// How the window driver paces its frames, decided from how long they take on the driver's
// clock; it makes no platform call of its own.
//
// Without vsync every frame is topped up by a sleep to 1 / FrameCap. A display that claims
// vsync is judged by each frame's period, from its start to the next one's less the sleep the
// pacer asked for: a present that waits for the refresh fills the period up to a refresh (or
// to a few, when the frame's work takes longer), one that returns at once leaves it as short
// as the work. Such an early frame is topped up to a refresh at once, so no frame runs free
// while the claim is judged. Some displays claim vsync and return at once all the same (SDL's
// offscreen driver, a compositor that ignores the swap interval): once EarlyFramesInARow
// frames in a row have each been early, the claim is dropped for good, with one log line, and
// from then on frames are capped as without vsync. A run of them, not one: a working display
// catching up after a stall takes a frame or two into free buffers at once.
class FramePacer
{
public:
    // Frames a second without a working vsync.
    static constexpr double FrameCap = 60.0;
    // The refresh rate taken when the display reports none, in Hz.
    static constexpr double AssumedRefreshRate = 60.0;
    // Early frames in a row that prove a vsync claim wrong.
    static constexpr int EarlyFramesInARow = 10;
    // A frame is early when its period is under this share of a refresh: a waiting present
    // ends it within the jitter of the display's clock of a whole refresh.
    static constexpr double EarlyShare = 0.9;

    // `claimsVsync`: whether presenting is said to wait for the display's refresh;
    // `refreshRate`: the display's, in Hz (0 or less: it reports none).
    FramePacer(bool claimsVsync, double refreshRate);

    // Once per frame, after its present, with the wall seconds since the frame began (its
    // events, engine frame, drawing and present: the frame's period but for the sleep this
    // returns): the seconds to sleep before the next one begins, 0 for none.
    double SleepAfter(double frameSeconds);

private:
    bool vsync;
    double refreshRate;
    int earlyFrames = 0;
};
