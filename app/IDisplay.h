#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/WindowEvent.h"

class Game;

// What the window driver uses of the display it runs in: the window's events, the canvas
// under a pointer, the frame drawn and presented, what presenting claims to wait for, and
// the frame read back. Display is the real one; tests drive the window driver with a fake.
class IDisplay
{
public:
    virtual ~IDisplay() = default;

    // The window's events since the last call.
    virtual std::vector<WindowEvent> PollEvents() = 0;
    // The logical canvas point under a framebuffer pixel of the window (origin top left).
    virtual glm::vec2 FramebufferToCanvas(glm::vec2 pixel) const = 0;
    // Draws the game's current frame, and whatever the display lays over it; not yet shown.
    virtual void Draw(Game& game) = 0;
    // Shows the frame drawn last.
    virtual void Present() = 0;
    // Whether presenting claims to wait for the display's refresh. A claim only: some
    // displays return at once all the same, which the driver's pacing finds out.
    virtual bool HasVsync() const = 0;
    // The display's refresh rate in Hz; 0 when it reports none.
    virtual double RefreshRate() const = 0;
    // Draws the current frame and writes it as a PNG; false (with an error line) when it
    // cannot.
    virtual bool Screenshot(Game& game, const std::string& path) = 0;
    // Shows or hides the designer overlay, where the display has one.
    virtual void ToggleOverlay() = 0;
};
