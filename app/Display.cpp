/*
 * Puts a game on a window frame by frame. Draw waits on the fence set by the Present before it,
 * then renders the active scene, the ad screens and, when it is on, the overlay; Present shows the
 * result and sets the fence again. ShowMessage runs its own loop in place of that pair, and
 * Screenshot draws a frame and reads it back without presenting it.
 */
#include "app/Display.h"

#include "app/AdScreens.h"
#include "app/Game.h"
#include "app/MessageScreen.h"
#include "app/QuitSignal.h"
#include "art/GameMeshes.h"
#include "art/GameSprites.h"
#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Canvas.h"
#include "publisher/MXAdvertisementManager.h"
#ifdef ROPELINE_WITH_OVERLAY
#include "app/DesignerOverlay.h"
#include "engine/render/ImGuiLayer.h"
#endif

std::unique_ptr<Display> Display::Open(bool offscreen, std::string& problem, glm::ivec2 size)
{
    // One bad side replaces both: 800 x 0 opens at the canvas's reference size, not 800 wide.
    if (size.x <= 0 || size.y <= 0)
        size = glm::ivec2(Canvas::ReferenceSize);
    auto window = SdlWindow::Open("Ropeline", size, offscreen, problem);
    if (window == nullptr)
        return nullptr;
    auto renderer = std::make_unique<GlRenderer>(GameMeshes::Library(), GameSprites::Art());
    if (!renderer->Initialize(problem))
        return nullptr;
    std::unique_ptr<Display> display(new Display(std::move(window), std::move(renderer)));
#ifdef ROPELINE_WITH_OVERLAY
    // Offscreen, both pointers stay null. Draw and ToggleOverlay test only imgui, so the two must
    // be made together.
    if (!offscreen)
    {
        display->imgui = std::make_unique<ImGuiLayer>(*display->window);
        display->overlay = std::make_unique<DesignerOverlay>();
    }
#endif
    return display;
}

Display::Display(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer)
    : window(std::move(window)), renderer(std::move(renderer))
{
}

// Defined here because the header only declares the overlay's types, and unique_ptr needs them
// complete to delete them. Members go in reverse order, so the renderer is destroyed while its
// window still exists.
Display::~Display() = default;

glm::vec2 Display::FramebufferToCanvas(glm::vec2 pixel) const
{
    return renderer->FramebufferToCanvas(pixel, window->FramebufferSize());
}

void Display::Draw(Game& game)
{
    presented.Wait();
    renderer->Render(game.GetEngine().ActiveScene(), window->FramebufferSize());
    if (const MXAdvertisementManager* ads = MXAdvertisementManager::Instance)
        AdScreens::Draw(*renderer, ads->Network(), game.GetEngine().GetClock().RealtimeSinceStartup());
#ifdef ROPELINE_WITH_OVERLAY
    // This returns from the whole of Draw, so a step that must run on every frame belongs above
    // it.
    if (imgui == nullptr || !imgui->IsOn())
        return;
    imgui->BeginFrame();
    overlay->Draw(game);
    imgui->EndFrame();
#endif
}

void Display::Present()
{
    window->Present();
#ifndef __EMSCRIPTEN__
    // The browser needs no fence: its animation frames keep frames from queueing, and WebGL
    // allows no client wait with a timeout.
    presented.Set();
#endif
}

void Display::ShowMessage(const std::string& title, const std::string& text)
{
    using eKind = WindowEvent::eKind;
    while (QuitSignal::Received() == 0)
    {
        // The size is read again on each pass, so the message follows a resized window.
        MessageScreen::Draw(*renderer, window->FramebufferSize(), title, text);
        window->Present();
        for (const WindowEvent& event : window->PollEvents())
        {
            if (event.Kind == eKind::QUIT || event.Kind == eKind::POINTER_DOWN ||
                event.Kind == eKind::KEY_ESCAPE || event.Kind == eKind::KEY_SPACE)
                return;
        }
        // A still picture: a few frames a second keep it up where the present returns at once.
        SdlWindow::Sleep(0.1);
    }
}

bool Display::Screenshot(Game& game, const std::string& path)
{
    // The pixels are read before any present, since a swap may leave the back buffer undefined.
    Draw(game);
    const glm::ivec2 size = window->FramebufferSize();
    if (!PngWriter::Write(path, size.x, size.y, renderer->ReadPixels(size)))
    {
        Log::Error("Screenshot " + Log::Quoted(path) + " cannot be written");
        return false;
    }
    Log::Info("Screenshot written: " + Log::Quoted(path));
    return true;
}

void Display::ToggleOverlay()
{
#ifdef ROPELINE_WITH_OVERLAY
    if (imgui != nullptr)
        imgui->SetOn(!imgui->IsOn());
#endif
}
