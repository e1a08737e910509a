#pragma once

#include <cstdint>

// The engine's clocks, sampled once per frame so every component and routine of a frame sees
// the same now. Game time follows the time scale (0 freezes it, and with it the physics step
// and every game-time wait); real time does not.
class Clock
{
public:
    // Length of one physics step, in seconds of game time.
    static constexpr float FixedStep = 0.02f;
    // A frame never counts for more than this much time (a stall or a return from the
    // background costs at most one third of a second, never a burst of catch-up).
    static constexpr double MaxFrameDelta = 1.0 / 3.0;
    // Game time is summed frame by frame: a deadline that lands on a frame boundary (a wait,
    // a delayed destruction, a physics step) counts as reached within this many seconds, so
    // rounding in the sum never slips it to the next frame.
    static constexpr double Tolerance = 1e-6;

    // Engine only: starts a frame that took realDeltaSeconds of real time.
    void BeginFrame(double realDeltaSeconds);
    // Engine only: a scene was loaded now; TimeSinceLevelLoad restarts from 0.
    void MarkLevelLoaded() { levelLoadGameTime = gameTime; }

    // Scaled duration of this frame, seconds.
    float DeltaTime() const { return static_cast<float>(deltaTime); }
    // The same in double precision, for accumulating without drift.
    double PreciseDeltaTime() const { return deltaTime; }
    // Unscaled duration of this frame (capped like DeltaTime), seconds.
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime); }
    float FixedDeltaTime() const { return FixedStep; }

    float TimeScale() const { return timeScale; }
    // Negative or non-finite scales are taken as 0.
    void SetTimeScale(float scale);

    // Game time since the current scene was loaded, seconds.
    float TimeSinceLevelLoad() const { return static_cast<float>(gameTime - levelLoadGameTime); }
    // Real time since the engine started, seconds; not affected by the time scale.
    float RealtimeSinceStartup() const { return static_cast<float>(realTime); }
    // Game time since the engine started, in double precision; what timed waits count on.
    double GameTime() const { return gameTime; }

    // Number of the current frame; the first frame is 1.
    std::uint64_t FrameCount() const { return frameCount; }

private:
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double gameTime = 0.0;
    double levelLoadGameTime = 0.0;
    double realTime = 0.0;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
};
