#pragma once

#include <memory>
#include <string>

#include "app/IDisplay.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlFence.h"
#include "engine/render/GlRenderer.h"

class DesignerOverlay;
class ImGuiLayer;

// A window and the renderer that draws the game into it: the scene, then the test-ad
// screens over everything, then (in a window, shown with ToggleOverlay) the designer overlay.
// An offscreen display needs no screen and has no overlay (tests, CI, screenshots of
// headless runs). At most one presented frame is ever queued in the GL driver: drawing the
// next one waits until the GPU is done with it, so a display whose present returns at once
// cannot pile frames up in memory.
class Display : public IDisplay
{
public:
    // Nothing, with `problem` set, when no window or renderer can be had. `size`: the
    // window's in pixels, 0 x 0 for the canvas's own.
    static std::unique_ptr<Display> Open(bool offscreen, std::string& problem, glm::ivec2 size = glm::ivec2(0));

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display() override;

    std::vector<WindowEvent> PollEvents() override { return window->PollEvents(); }
    glm::vec2 FramebufferToCanvas(glm::vec2 pixel) const override;
    void Draw(Game& game) override;
    void Present() override;
    bool HasVsync() const override { return window->HasVsync(); }
    double RefreshRate() const override { return window->RefreshRate(); }
    bool Screenshot(Game& game, const std::string& path) override;
    void ToggleOverlay() override;
    // Shows a message in the window in place of the game (MessageScreen) until the player
    // closes the window, taps or presses Escape or Space (or a quit signal comes): for a game
    // that cannot start.
    void ShowMessage(const std::string& title, const std::string& text);

    GlRenderer& Renderer() { return *renderer; }

private:
    Display(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer);

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    // Set after each present, waited on before the next frame's drawing.
    GlFence presented;
#ifdef ROPELINE_WITH_OVERLAY
    // Only in a window; builds without Dear ImGui (the browser's) have no overlay.
    std::unique_ptr<ImGuiLayer> imgui;
    std::unique_ptr<DesignerOverlay> overlay;
#endif
};
