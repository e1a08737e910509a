/*
 * Plays the game in real time: RunFrame queues the window's events as pointer events, advances the
 * game by the time since the last frame, draws, presents and, outside the browser, sleeps. The
 * field previous holds the time of the last frame, and Resume moves it forward so that a pause is
 * not counted. Escape presses buttons through WidgetPresser, which runs further frames on this
 * same driver.
 */
#include "app/WindowDriver.h"

#include <chrono>
#include <utility>

#include "app/AdScreens.h"
#include "app/FrameStats.h"
#include "app/Game.h"
#include "app/IDisplay.h"
#include "app/WidgetPresser.h"
#include "publisher/MXAdvertisementManager.h"

WindowDriver::WindowDriver(Game& game, IDisplay& display, FrameStats* stats)
    : WindowDriver(game, display, stats, Timing{})
{
}

WindowDriver::WindowDriver(Game& game, IDisplay& display, FrameStats* stats, Timing timing)
    : game(game), display(display), stats(stats), timing(std::move(timing))
#ifndef __EMSCRIPTEN__
      ,
      pacer(display.HasVsync(), display.RefreshRate())
#endif
{
    // A person closes the ad screens here.
    if (MXAdvertisementManager::Instance != nullptr)
        MXAdvertisementManager::Instance->Network().IsAutomatic = false;
}

void WindowDriver::Escape()
{
    WidgetPresser presser(*this);
    // The order is the priority: the first button that can be pressed ends the search, so one
    // Escape closes one thing. When none can be pressed, nothing happens.
    for (const char* close : {"OnClick_Close", "OnClick_Collect", "OnClick_ExitSettings", "OnClick_MyRopesExit", "OnClick_Home"})
    {
        if (presser.Press(close))
            return;
    }
}

// Reverses the constructor's setting, so it must be called after the driver is made.
void WindowDriver::FollowScript()
{
    if (MXAdvertisementManager::Instance != nullptr)
        MXAdvertisementManager::Instance->Network().IsAutomatic = true;
}

void WindowDriver::Suspend()
{
    game.GoToBackground();
}

void WindowDriver::Resume()
{
    game.ComeBack();
    // The time away is not replayed: the next frame counts from now.
    previous = timing.Now();
}

void WindowDriver::Run(std::optional<double> seconds)
{
    const Clock& clock = game.GetEngine().GetClock();
    const double start = clock.GameTime();
    // The limit counts from this call: started at game time 12 with 5 seconds, it stops once the
    // clock reaches 17.
    while (IsRunning() && (!seconds || clock.GameTime() - start < *seconds))
        RunFrame();
}

void WindowDriver::RunFrame()
{
    if (!IsRunning())
        return;
    Engine& engine = game.GetEngine();
    const double frameStart = timing.Now();
    // The first frame has no predecessor, so its step is only the time its events take.
    if (previous < 0.0)
        previous = frameStart;
    const double realNow = engine.GetClock().RealtimeSinceStartup();
    // Space's tap is let go in the frame after its press, as a scripted tap is.
    if (std::exchange(spaceTapReleases, false))
        engine.QueuePointer({PointerEvent::ePhase::UP, TapPoint()});
    // The tap's release is already queued, so a new Space press here comes after it.
    for (const WindowEvent& event : display.PollEvents())
    {
        const glm::vec2 canvas = display.FramebufferToCanvas(event.Position);
        switch (event.Kind)
        {
        case WindowEvent::eKind::QUIT:
            running = false;
            break;
        case WindowEvent::eKind::POINTER_DOWN:
            // A press taken by an ad screen is not passed on to the engine.
            if (MXAdvertisementManager::Instance == nullptr ||
                !AdScreens::TakePointer(MXAdvertisementManager::Instance->Network(), canvas, realNow))
                engine.QueuePointer({PointerEvent::ePhase::DOWN, canvas});
            break;
        case WindowEvent::eKind::POINTER_UP:
            engine.QueuePointer({PointerEvent::ePhase::UP, canvas});
            break;
        case WindowEvent::eKind::KEY_SPACE:
        case WindowEvent::eKind::KEY_ESCAPE:
        case WindowEvent::eKind::KEY_F1:
            Key(event.Kind);
            break;
        case WindowEvent::eKind::SUSPENDED:
            Suspend();
            break;
        case WindowEvent::eKind::RESUMED:
            Resume();
            break;
        }
    }
    if (!running)
        return;
    // Read after the events, since Escape or Resume may have moved previous. With previous at 10
    // and a Resume at 70, the step is the moment since the Resume, not a minute.
    const double now = timing.Now();
    game.RunFrame(now - previous);
    previous = now;
    display.Draw(game);
    // Counts from the start of the game's frame to the end of the drawing, so events, present and
    // the pacing sleep are left out.
    if (stats != nullptr)
        stats->Add(std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(timing.Now() - now)));
    display.Present();
    if (stats != nullptr)
        stats->FirstPresented();
#ifndef __EMSCRIPTEN__
    // The browser calls each frame from an animation frame of its own: that is its pacing.
    timing.Sleep(pacer.SleepAfter(timing.Now() - frameStart));
#endif
}

bool WindowDriver::Screenshot(const std::string& file)
{
    return display.Screenshot(game, file);
}

void WindowDriver::Key(WindowEvent::eKind key)
{
    switch (key)
    {
    case WindowEvent::eKind::KEY_SPACE:
        // A tap, through the canvas like any other: whatever covers the play area takes it.
        game.GetEngine().QueuePointer({PointerEvent::ePhase::DOWN, TapPoint()});
        spaceTapReleases = true;
        break;
    case WindowEvent::eKind::KEY_ESCAPE:
        Escape();
        break;
    case WindowEvent::eKind::KEY_F1:
        display.ToggleOverlay();
        break;
    default:
        break;
    }
}

bool WindowDriver::PressKey(const std::string& name)
{
    // Names must match exactly: "space" gives false. True means the key is known, not that Escape
    // found a button to press; Space's release waits for the next RunFrame.
    const std::pair<const char*, WindowEvent::eKind> keys[] = {
        {"F1", WindowEvent::eKind::KEY_F1}, {"Escape", WindowEvent::eKind::KEY_ESCAPE}, {"Space", WindowEvent::eKind::KEY_SPACE}};
    for (const auto& [keyName, key] : keys)
    {
        if (name == keyName)
        {
            Key(key);
            return true;
        }
    }
    return false;
}
