/*
 * Sets up a window with its OpenGL context and turns SDL's event queue into the game's few window
 * events. PollEvents empties the queue without waiting, and Present shows what was drawn since the
 * last swap. Pointer positions are in framebuffer pixels, not window units, whether they come from
 * mouse or touch. Between polls the object remembers which finger is the pointer.
 */
#include "engine/platform/SdlWindow.h"

#include <chrono>
#include <thread>

#include <SDL.h>

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, glm::ivec2 size, bool offscreen,
                                           std::string& problem)
{
    // SDL picks its video driver during initialisation, so the hint comes first.
    if (offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        problem = SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // Attributes count only for windows and contexts created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A touch is a touch: it must not come a second time as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With high DPI allowed the framebuffer may have more pixels than the window has units, hence
    // the scaling in PollEvents.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window == nullptr)
    {
        problem = SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        // Read before the window goes, as destroying it could replace the message.
        problem = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The browser paces the frames: one per animation frame of the page.
    const bool vsync = true;
#else
    // Applies to the current context, which SDL_GL_CreateContext has just made this one.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
#endif
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, vsync));
}

SdlWindow::~SdlWindow()
{
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

glm::ivec2 SdlWindow::FramebufferSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

std::vector<WindowEvent> SdlWindow::PollEvents()
{
    std::vector<WindowEvent> events;
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const glm::vec2 drawable(FramebufferSize());
    // A window of 800x600 units over 1600x1200 pixels gives a factor of 2: a click at (100, 50)
    // becomes (200, 100). The lower bound of 1 avoids a division by zero.
    const glm::vec2 toPixels = drawable / glm::vec2(std::max(windowWidth, 1), std::max(windowHeight, 1));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // A hook's true drops the event, but a quit request reaches the game all the same.
        if (rawEventHook && rawEventHook(event) && event.type != SDL_QUIT)
            continue;
        switch (event.type)
        {
        case SDL_QUIT:
            events.push_back({WindowEvent::eKind::QUIT});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches carry this id; the finger cases below
            // handle touches.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                events.push_back({event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::eKind::POINTER_DOWN
                                                                     : WindowEvent::eKind::POINTER_UP,
                                  glm::vec2(event.button.x, event.button.y) * toPixels});
            break;
        case SDL_FINGERDOWN:
            // A value of -1 means no finger. The first one down becomes the pointer, and others
            // are ignored until it lifts.
            if (fingerDown < 0)
            {
                fingerDown = static_cast<long long>(event.tfinger.fingerId);
                // Touch positions run from 0 to 1 across the window, so they are scaled by the
                // full size: (0.5, 0.25) on 1600x1200 becomes (800, 300).
                events.push_back({WindowEvent::eKind::POINTER_DOWN, glm::vec2(event.tfinger.x, event.tfinger.y) * drawable});
            }
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == fingerDown)
            {
                fingerDown = -1;
                events.push_back({WindowEvent::eKind::POINTER_UP, glm::vec2(event.tfinger.x, event.tfinger.y) * drawable});
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; only the first one counts.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_SPACE)
                events.push_back({WindowEvent::eKind::KEY_SPACE});
            else if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE)
                events.push_back({WindowEvent::eKind::KEY_ESCAPE});
            else if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1)
                events.push_back({WindowEvent::eKind::KEY_F1});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.push_back({WindowEvent::eKind::SUSPENDED});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.push_back({WindowEvent::eKind::RESUMED});
            break;
        // Minimising may report both a lost focus and a minimised window, so SUSPENDED can come
        // twice in a row; RESUMED likewise.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                events.push_back({WindowEvent::eKind::SUSPENDED});
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                events.push_back({WindowEvent::eKind::RESUMED});
            break;
        default:
            break;
        }
    }
    return events;
}

double SdlWindow::RefreshRate() const
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0.0;
    return mode.refresh_rate;
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(window);
}

double SdlWindow::Now()
{
    // Both are converted before dividing, as an integer division would drop the fraction of a
    // second.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::Sleep(double seconds)
{
    // Not SDL_Delay: its whole milliseconds, cut short, would cap 60 frames a second at 62.
    if (seconds > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
