#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/WindowEvent.h"

struct SDL_Window;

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

    std::vector<WindowEvent> PollEvents();
    glm::ivec2 FramebufferSize() const;
    void Present();
    // Whether presenting waits for the display (otherwise the driver caps the frame rate).
    bool HasVsync() const { return vsync; }
    // Seconds since some fixed moment, from the system's high-resolution clock.
    static double Now();
    static void Sleep(double seconds);

private:
    SdlWindow(SDL_Window* window, void* context, bool vsync) : window(window), context(context), vsync(vsync) {}

    SDL_Window* window;
    void* context;
    bool vsync;
    long long fingerDown = -1;
};
