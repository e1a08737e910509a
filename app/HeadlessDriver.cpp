#include "app/HeadlessDriver.h"

#include <glm/vec2.hpp>

#include "app/Game.h"
#include "engine/platform/Services.h"

void HeadlessDriver::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        game.RunFrame(FrameSeconds);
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
        game.RunFrame(FrameSeconds);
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
        game.RunFrame(FrameSeconds);
        game.GetEngine().QueuePointer({PointerEvent::ePhase::UP, centre});
        game.RunFrame(FrameSeconds);
    }
}
