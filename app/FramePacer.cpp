/*
 * Turns each frame's length into the sleep that should follow it, dropping a vsync claim that
 * frame times disprove.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Log.h"

FramePacer::FramePacer(bool claimsVsync, double refreshRate)
    : vsync(claimsVsync), refreshRate(refreshRate > 0.0 ? refreshRate : AssumedRefreshRate)
{
}

double FramePacer::SleepAfter(double frameSeconds)
{
    const double refresh = 1.0 / refreshRate;
    if (vsync)
    {
        // At 60 Hz a refresh is 16.7 ms and the limit 15 ms: a 4 ms frame is early and sleeps 12.7
        // ms.
        if (frameSeconds >= EarlyShare * refresh)
        {
            earlyFrames = 0;
            return 0.0;
        }
        if (++earlyFrames < EarlyFramesInARow)
            return refresh - frameSeconds;
        // The tenth early frame falls through to the cap below.
        vsync = false;
        char line[160];
        std::snprintf(line, sizeof line,
                      "Presenting does not wait for the display's refresh (%.0f Hz): %d frames in a row "
                      "ended early; frames are capped at %.0f a second",
                      refreshRate, EarlyFramesInARow, FrameCap);
        Log::Info(line);
    }
    return std::max(0.0, 1.0 / FrameCap - frameSeconds);
}
