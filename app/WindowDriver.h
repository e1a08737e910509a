#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/FrameDriver.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowEvent.h"
#ifndef __EMSCRIPTEN__
#include "app/FramePacer.h"
#endif

class FrameStats;
class Game;
class IDisplay;

// Runs a game in its window on the system clock, in the same frame order as the headless
// driver: window events become pointer events (mouse and touch, in canvas pixels), then the
// frame, then the drawing. Space taps the play area; Escape closes the newest popup or panel
// whose close button shows, or else leaves the knitting mode; F1 shows and hides the
// designer overlay. Losing the focus checkpoints the preferences. Frames are paced by the
// display's vsync where it works, and capped at FramePacer::FrameCap where it does not; in
// the browser, by its animation frames.
class WindowDriver : public FrameDriver
{
public:
    // The driver's time: seconds on a steady clock, and a sleep of that many seconds. The
    // system's by default; a test hands in a fake clock that its sleep moves on.
    struct Timing
    {
        std::function<double()> Now = &SdlWindow::Now;
        std::function<void(double)> Sleep = &SdlWindow::Sleep;
    };

    // With `stats`, every frame's wall time (the engine's frame and the drawing) goes to it.
    WindowDriver(Game& game, IDisplay& display, FrameStats* stats = nullptr);
    WindowDriver(Game& game, IDisplay& display, FrameStats* stats, Timing timing);

    // Until the window is closed (or a quit signal comes), or for `seconds` of game time when
    // given.
    void Run(std::optional<double> seconds);
    // A script drives this window: the test-ad network ends its ads as the script's `ads`
    // commands say, instead of waiting for a person to close them.
    void FollowScript();

    Game& GetGame() override { return game; }
    bool IsRunning() const override { return running && FrameDriver::IsRunning(); }
    // Window events, one frame on the driver's clock, the drawing, the present, and the
    // sleep the pacing asks for.
    void RunFrame() override;
    // The current frame, drawn in the window (the overlay too, when shown) and read back.
    bool Screenshot(const std::string& file) override;
    // "F1", "Escape" or "Space", as if pressed on the keyboard.
    bool PressKey(const std::string& name) override;
    // The window or the page went out of sight, and came back: the game goes to the
    // background and back, and the time between is not replayed as one long frame.
    void Suspend();
    void Resume();

private:
    void Key(WindowEvent::eKind key);
    void Escape();

    Game& game;
    IDisplay& display;
    FrameStats* stats;
    Timing timing;
#ifndef __EMSCRIPTEN__
    FramePacer pacer;
#endif
    bool running = true;
    // A Space press's tap is down: it is let go at the start of the next frame.
    bool spaceTapReleases = false;
    // The driver's time of the last frame; negative before the first.
    double previous = -1.0;
};
