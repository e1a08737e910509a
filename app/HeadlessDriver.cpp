/*
 * Steps the game by the fixed frame time, timing each step when stats are wanted, and takes
 * screenshots through one offscreen display that is kept once it has opened.
 */
#include "app/HeadlessDriver.h"

#include <chrono>

#include "app/Display.h"
#include "app/FrameStats.h"
#include "app/Game.h"
#include "engine/platform/Log.h"

HeadlessDriver::HeadlessDriver(Game& game, FrameStats* stats, glm::ivec2 screenshotSize)
    : game(game), stats(stats), screenshotSize(screenshotSize)
{
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::RunFrame()
{
    if (stats == nullptr)
    {
        game.RunFrame(FrameSeconds);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    game.RunFrame(FrameSeconds);
    stats->Add(std::chrono::steady_clock::now() - start);
}

bool HeadlessDriver::Screenshot(const std::string& file)
{
    // A failed open leaves display null, so the next screenshot tries again and logs its own
    // error.
    if (display == nullptr)
    {
        std::string problem;
        display = Display::Open(true, problem, screenshotSize);
        if (display == nullptr)
        {
            Log::Error("No offscreen display for a screenshot: " + problem);
            return false;
        }
    }
    return display->Screenshot(game, file);
}
