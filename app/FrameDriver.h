#pragma once

#include <string>

#include <glm/vec2.hpp>

class Game;

// What a script and a scripted press drive: the frames of a game, each on the driver's clock
// (the virtual one headless, the system's in the window).
class FrameDriver
{
public:
    virtual ~FrameDriver() = default;

    virtual Game& GetGame() = 0;
    // Whether frames still run: a quit signal stops them (after the frame that runs), and a
    // player may close the window under a script.
    virtual bool IsRunning() const;
    // One frame, drawn where the driver draws.
    virtual void RunFrame() = 0;
    // Writes the current frame as PNG; false, after an error line, when it cannot.
    virtual bool Screenshot(const std::string& file) = 0;
    // A key press by name ("F1", "Escape", "Space"); false when the driver has no keyboard
    // (headless) or no such key.
    virtual bool PressKey(const std::string& name)
    {
        (void)name;
        return false;
    }

    void RunFrames(int count);
    // Runs frames until `seconds` more of game time have passed. While the time scale is 0
    // game time stands still, and those frames count their real time instead, so a paused
    // game cannot hold the run forever.
    void RunSeconds(double seconds);
    // `count` presses on the play area at the screen centre: down, then up in the next frame.
    void Tap(int count);
    // The game goes to the background, the calendar moves `seconds` on (negative: back), and
    // it comes back, with no frame in between: a phone that switched apps for a while.
    void Background(double seconds);
    // Where a tap lands: the screen centre, in canvas pixels.
    static glm::vec2 TapPoint();
};
