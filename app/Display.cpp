#include "app/Display.h"

#include "app/AdScreens.h"
#include "app/Game.h"
#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"
#include "publisher/MXAdvertisementManager.h"

std::unique_ptr<Display> Display::Open(bool offscreen, std::string& problem)
{
    auto window = SdlWindow::Open("Ropeline", {DefaultWidth, DefaultHeight}, offscreen, problem);
    if (window == nullptr)
        return nullptr;
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Initialize(problem))
        return nullptr;
    return std::unique_ptr<Display>(new Display(std::move(window), std::move(renderer)));
}

void Display::Draw(Game& game)
{
    presented.Wait();
    renderer->Render(game.GetEngine().ActiveScene(), window->FramebufferSize());
    if (const MXAdvertisementManager* ads = MXAdvertisementManager::Instance)
        AdScreens::Draw(*renderer, ads->Network(), game.GetEngine().GetClock().RealtimeSinceStartup());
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

bool Display::WriteScreenshot(const std::string& path)
{
    const glm::ivec2 size = window->FramebufferSize();
    if (!PngWriter::Write(path, size.x, size.y, renderer->ReadPixels(size)))
    {
        Log::Error("Screenshot '" + path + "' cannot be written");
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

bool Display::Screenshot(Game& game, const std::string& path)
{
    Draw(game);
    return WriteScreenshot(path);
}
