/*
 * Advances real and game time together, once per frame, from one measured duration.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

void Clock::BeginFrame(double realDeltaSeconds)
{
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0)
        realDeltaSeconds = 0.0;
    ++frameCount;
    realTime += realDeltaSeconds;
    // Only real time takes the full length: a 2 s stall at scale 0.5 adds about 0.167 s of game
    // time.
    unscaledDeltaTime = std::min(realDeltaSeconds, MaxFrameDelta);
    deltaTime = unscaledDeltaTime * timeScale;
    gameTime += deltaTime;
}

void Clock::SetTimeScale(float scale)
{
    timeScale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}
