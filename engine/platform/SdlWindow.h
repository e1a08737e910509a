#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

// The game's window with an OpenGL 3.3 core context, made current. Mouse and touch both
// become the pointer (finger 0 only; touches do not also arrive as a mouse). Works under
// SDL's offscreen driver too, with no display.
class SdlWindow
{
public:
    // Nothing, with `problem` set, when no window can be had. An offscreen window needs no
    // display (SDL's offscreen driver, drawing through EGL).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, glm::ivec2 size, bool offscreen,
                                           std::string& problem);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Sees every event before it becomes a WindowEvent; true takes it from the game (a
    // debugging overlay under the pointer, say). Empty: none.
    using RawEventHook = std::function<bool(const SDL_Event&)>;
    void SetRawEventHook(RawEventHook hook) { rawEventHook = std::move(hook); }
    std::vector<WindowEvent> PollEvents();
    glm::ivec2 FramebufferSize() const;
    void Present();
    // Whether presenting is set to wait for the display's refresh. SDL's word only: some
    // drivers (the offscreen one, compositors that ignore the swap interval) accept the
    // setting and return from presenting at once all the same.
    bool HasVsync() const { return vsync; }
    // The refresh rate of the display the window is on, in Hz; 0 when it reports none (the
    // offscreen driver and Xvfb do not).
    double RefreshRate() const;
    // Seconds since some fixed moment, from the system's high-resolution clock.
    static double Now();
    // Blocks the calling thread for `seconds` (to the system timer's precision); nothing for
    // 0 or less.
    static void Sleep(double seconds);
    // For libraries that draw into this window with its context.
    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }

private:
    SdlWindow(SDL_Window* window, void* context, bool vsync) : window(window), context(context), vsync(vsync) {}

    SDL_Window* window;
    void* context;
    bool vsync;
    long long fingerDown = -1;
    RawEventHook rawEventHook;
};
