#include "app/HeadlessDriver.h"

#include <chrono>

#include <glm/vec2.hpp>

#include "app/FrameStats.h"
#include "app/Game.h"
#include "engine/platform/Services.h"

void HeadlessDriver::Frame()
{
    if (stats == nullptr)
    {
        game.RunFrame(FrameSeconds);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    game.RunFrame(FrameSeconds);
    stats->Add(std::chrono::steady_clock::now() - start);
}

void HeadlessDriver::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

void HeadlessDriver::RunSeconds(double seconds)
{
    const Clock& clock = game.GetEngine().GetClock();
    // Half a frame of slack: the sums of 1/60 s land a hair below or above whole seconds.
    const double tolerance = FrameSeconds / 2.0;
    double passed = 0.0;
    while (passed + tolerance < seconds)
    {
        const double before = clock.GameTime();
        Frame();
        const double advanced = clock.GameTime() - before;
        passed += advanced > 0.0 ? advanced : FrameSeconds;
    }
}

void HeadlessDriver::Tap(int count)
{
    const glm::vec2 centre = glm::vec2(Services::ScreenSize()) * 0.5f;
    for (int i = 0; i < count; ++i)
    {
        game.GetEngine().QueuePointer({PointerEvent::ePhase::DOWN, centre});
        Frame();
        game.GetEngine().QueuePointer({PointerEvent::ePhase::UP, centre});
        Frame();
    }
}
