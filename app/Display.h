#pragma once

#include <memory>
#include <string>

#include "engine/platform/SdlWindow.h"
#include "engine/render/GlFence.h"
#include "engine/render/GlRenderer.h"

class Game;

// A window and the renderer that draws the game into it: the scene, then the test-ad
// screens over everything. An offscreen display needs no screen (tests, CI, screenshots of
// headless runs). At most one presented frame is ever queued in the GL driver: drawing the
// next one waits until the GPU is done with it, so a display whose present returns at once
// cannot pile frames up in memory.
class Display
{
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Nothing, with `problem` set, when no window or renderer can be had.
    static std::unique_ptr<Display> Open(bool offscreen, std::string& problem);

    // Draws the game's current frame (not yet presented).
    void Draw(Game& game);
    void Present();
    // Writes the frame drawn last as a PNG; false (with an error line) when it cannot.
    bool WriteScreenshot(const std::string& path);
    // Draws the current frame and writes it.
    bool Screenshot(Game& game, const std::string& path);

    SdlWindow& Window() { return *window; }
    GlRenderer& Renderer() { return *renderer; }

private:
    Display(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer)
        : window(std::move(window)), renderer(std::move(renderer))
    {
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    // Set after each present, waited on before the next frame's drawing.
    GlFence presented;
};
