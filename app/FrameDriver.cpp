/*
 * Builds scripted runs out of the driver's own RunFrame. The loops ask IsRunning before each step,
 * so a quit ends them early.
 */
#include "app/FrameDriver.h"

#include <cmath>

#include "app/Game.h"
#include "app/QuitSignal.h"
#include "engine/platform/Services.h"

bool FrameDriver::IsRunning() const
{
    return QuitSignal::Received() == 0;
}

void FrameDriver::RunFrames(int count)
{
    for (int i = 0; i < count && IsRunning(); ++i)
        RunFrame();
}

void FrameDriver::RunSeconds(double seconds)
{
    const Clock& clock = GetGame().GetEngine().GetClock();
    // Half a frame of slack: the sums of 1/60 s land a hair below or above whole seconds.
    const double tolerance = 1.0 / 120.0;
    // For 1 second at 1/60 s a frame, 59 frames give 0.983 + 0.008, still under 1, so a 60th runs
    // and ends the loop.
    double passed = 0.0;
    while (IsRunning() && passed + tolerance < seconds)
    {
        const double before = clock.GameTime();
        RunFrame();
        const double advanced = clock.GameTime() - before;
        passed += advanced > 0.0 ? advanced : clock.UnscaledDeltaTime();
    }
}

void FrameDriver::Background(double seconds)
{
    Game& game = GetGame();
    // The calendar must move between the two calls for the game to see the absence on its return.
    game.GoToBackground();
    game.MoveCalendar(std::llround(seconds));
    game.ComeBack();
}

glm::vec2 FrameDriver::TapPoint()
{
    return glm::vec2(Services::ScreenSize()) * 0.5f;
}

void FrameDriver::Tap(int count)
{
    const glm::vec2 centre = TapPoint();
    for (int i = 0; i < count && IsRunning(); ++i)
    {
        // Each phase gets its own frame, and a quit is checked only between taps, so a DOWN is
        // followed by its UP.
        GetGame().GetEngine().QueuePointer({PointerEvent::ePhase::DOWN, centre});
        RunFrame();
        GetGame().GetEngine().QueuePointer({PointerEvent::ePhase::UP, centre});
        RunFrame();
    }
}
