#pragma once

#include <optional>
#include <string>

class Display;
class FrameStats;
class Game;

// Runs a game in its window on the system clock, in the same frame order as the headless
// driver: window events become pointer events (mouse and touch, in canvas pixels), then the
// frame, then the drawing. Space taps the play area; Escape closes the newest popup or panel
// whose close button shows. Losing the focus checkpoints the preferences.
class WindowDriver
{
public:
    // With no vsync the frame rate is capped at this.
    static constexpr double FrameCap = 60.0;

    // With `stats`, every frame's wall time (the engine's frame and the drawing) goes to it.
    WindowDriver(Game& game, Display& display, FrameStats* stats = nullptr);

    // Until the window is closed, or for `seconds` of game time when given.
    void Run(std::optional<double> seconds);

private:
    void Escape();

    Game& game;
    Display& display;
    FrameStats* stats;
};
